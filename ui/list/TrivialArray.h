#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

// A growable array of trivially copyable values that grows through realloc. A large array then grows
// where it lies or is moved by the system's page tables, where a std::vector copies every value into
// fresh memory at each doubling: the list's million rows grow this way.
template <class T>
class TrivialArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    TrivialArray() = default;
    ~TrivialArray() { std::free(m_data); }
    TrivialArray(const TrivialArray&) = delete;
    TrivialArray& operator=(const TrivialArray&) = delete;
    TrivialArray(TrivialArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    TrivialArray& operator=(TrivialArray&& other) noexcept {
        TrivialArray moved(std::move(other));
        swap(moved);
        return *this;
    }

    std::size_t size() const { return m_size; }
    T& operator[](std::size_t index) { return m_data[index]; }
    const T& operator[](std::size_t index) const { return m_data[index]; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }

    // `at` must be 0..size().
    void insert(std::size_t at, const T& value) {
        if (m_size == m_capacity)
            Reserve(m_capacity == 0 ? kFirstCapacity : m_capacity * 2);
        MoveValues(at + 1, at, m_size - at);
        m_data[at] = value;
        ++m_size;
    }
    // `at` must be 0..size()-1.
    void erase(std::size_t at) {
        MoveValues(at, at + 1, m_size - at - 1);
        --m_size;
    }
    // Values added are T{}.
    void resize(std::size_t size) {
        if (size > m_capacity)
            Reserve(size);
        for (std::size_t index = m_size; index < size; ++index)
            m_data[index] = T{};
        m_size = size;
    }
    // Empty, and its memory given back.
    void release() {
        std::free(m_data);
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }
    void swap(TrivialArray& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    static constexpr std::size_t kFirstCapacity = 16;

    void Reserve(std::size_t capacity) {
        if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_alloc();
        void* grown = std::realloc(m_data, capacity * sizeof(T));
        if (grown == nullptr)
            throw std::bad_alloc();
        m_data = static_cast<T*>(grown);
        m_capacity = capacity;
    }
    void MoveValues(std::size_t to, std::size_t from, std::size_t count) {
        if (count > 0)
            std::memmove(m_data + to, m_data + from, count * sizeof(T));
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

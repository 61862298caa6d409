#pragma once

#include "platform/core/BulkMemory.h"

#include <cstddef>
#include <vector>

// Bytes handed out one piece after another from a few large blocks. A list keeps each row's cells as
// one piece here: a million rows cost a million pieces but only a few hundred allocations, with no
// per-allocation header or spare capacity. Pieces never move; the newest piece may grow in place
// while its block has room, which is how a row being filled takes its cells one by one.
class CListTextArena {
public:
    // Room for `size` bytes; the piece stays where it is until Clear(). It becomes the newest piece.
    char* Allocate(std::size_t size);
    bool IsNewest(const char* piece) const { return piece != nullptr && piece == m_newest; }
    std::size_t NewestSize() const { return static_cast<std::size_t>(m_next - m_newest); }
    // Makes the newest piece `size` bytes long when its block has room; false otherwise.
    bool ResizeNewest(std::size_t size);
    void Clear();
    // Bytes of all blocks, used or not.
    std::size_t Capacity() const { return m_capacity; }
    // Bytes handed out (the newest piece counted as it is now).
    std::size_t Used() const { return m_used; }

private:
    static constexpr std::size_t kFirstBlockBytes = std::size_t{16} << 10;
    static constexpr std::size_t kLargestBlockBytes = std::size_t{8} << 20;

    std::vector<plat::BulkMemory> m_blocks;
    char* m_newest = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::size_t m_nextBlockBytes = kFirstBlockBytes;
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
};

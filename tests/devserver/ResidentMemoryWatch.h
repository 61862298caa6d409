#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

// Watches this process's resident memory from its construction on, for tests that show that the
// in-process server does not take memory in proportion to what a client declares or asks for.
class ResidentMemoryWatch {
public:
    ResidentMemoryWatch();
    ~ResidentMemoryWatch();
    ResidentMemoryWatch(const ResidentMemoryWatch&) = delete;
    ResidentMemoryWatch& operator=(const ResidentMemoryWatch&) = delete;

    // The most the resident memory has grown above its size at construction so far (sampled every
    // few milliseconds).
    std::size_t PeakGrowth() const;

    static std::size_t ResidentBytes();

private:
    const std::size_t m_baseline;
    std::atomic<std::size_t> m_peak;
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
};

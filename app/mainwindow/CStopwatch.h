#pragma once

#include <chrono>
#include <cstdint>

// Milliseconds since the start or the last restart, on the program's monotonic clock: the start-up
// reports how long its last login pass and the building of the window took.
class CStopwatch {
public:
    CStopwatch();
    void Restart();
    std::uint32_t ElapsedMs() const;

private:
    std::chrono::steady_clock::time_point m_start;
};

#pragma once

#include "platform/core/Clock.h"

#include <chrono>
#include <mutex>

// A clock the test sets and moves. Installed for the process while it lives.
class TestClock final : public plat::Clock {
public:
    // Starts at the given wall-clock time (seconds since 1970, UTC).
    explicit TestClock(std::int64_t epochSeconds = 1'700'000'000);
    ~TestClock() override;
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    std::chrono::system_clock::time_point Now() const override;
    std::chrono::steady_clock::time_point Monotonic() const override;

    void SetEpochSeconds(std::int64_t epochSeconds);
    // Moves both the wall clock and the monotonic clock forward.
    void Advance(std::chrono::milliseconds step);

private:
    mutable std::mutex m_mutex;
    std::chrono::system_clock::time_point m_now;
    std::chrono::steady_clock::time_point m_monotonic;
};

/*
 * Holds a wall-clock time and a monotonic time under one mutex, so other threads may read them
 * while the test moves them. The constructor installs the object through plat::SetClock, and the
 * destructor passes nullptr there.
 */
#include "tests/support/TestClock.h"

TestClock::TestClock(std::int64_t epochSeconds)
    : m_now(std::chrono::system_clock::time_point(std::chrono::seconds(epochSeconds))),
      m_monotonic(std::chrono::steady_clock::time_point(std::chrono::hours(1))) {
    plat::SetClock(this);
}

TestClock::~TestClock() {
    plat::SetClock(nullptr);
}

std::chrono::system_clock::time_point TestClock::Now() const {
    std::lock_guard lock(m_mutex);
    return m_now;
}

std::chrono::steady_clock::time_point TestClock::Monotonic() const {
    std::lock_guard lock(m_mutex);
    return m_monotonic;
}

// Moves only the wall clock, even backward; Advance alone moves the monotonic one.
void TestClock::SetEpochSeconds(std::int64_t epochSeconds) {
    std::lock_guard lock(m_mutex);
    m_now = std::chrono::system_clock::time_point(std::chrono::seconds(epochSeconds));
}

void TestClock::Advance(std::chrono::milliseconds step) {
    std::lock_guard lock(m_mutex);
    m_now += step;
    m_monotonic += step;
}

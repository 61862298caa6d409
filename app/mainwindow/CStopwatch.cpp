/*
 * Keeps a monotonic start time, taken at construction or Restart, and reports the milliseconds
 * passed since it.
 */
#include "app/mainwindow/CStopwatch.h"

#include "platform/core/Clock.h"

CStopwatch::CStopwatch() : m_start(plat::CurrentClock().Monotonic()) {}

void CStopwatch::Restart() {
    m_start = plat::CurrentClock().Monotonic();
}

std::uint32_t CStopwatch::ElapsedMs() const {
    const auto elapsed = plat::CurrentClock().Monotonic() - m_start;
    // Whole milliseconds, truncated; the cast to 32 bits wraps after about 49.7 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

/*
 * Measures load time from one shared start point and estimates the remaining time as a
 * straight-line extrapolation; StartLoadTimer has to run before the readings mean anything.
 */
#include "common/LoadTimer.h"

#include "platform/core/Clock.h"

namespace {

// Holds the clock's epoch until StartLoadTimer sets it.
std::chrono::steady_clock::time_point g_loadTimerStart;

} // namespace

void StartLoadTimer() {
    g_loadTimerStart = plat::CurrentClock().Monotonic();
}

float GetLoadTimerSeconds() {
    return std::chrono::duration<float>(plat::CurrentClock().Monotonic() - g_loadTimerStart).count();
}

float EstimateRemainingSeconds(int done, int total) {
    if (total <= 0 || done < 0 || done >= total)
        return 0;
    const float elapsed = GetLoadTimerSeconds();
    // done + 1 counts the row in progress and avoids dividing by zero at done 0: 10 s after 4 of
    // 100 rows gives 10 / 5 * 100 - 10 = 190.
    const float remaining = elapsed / static_cast<float>(done + 1) * static_cast<float>(total) - elapsed;
    return remaining > 0 ? remaining : 0;
}

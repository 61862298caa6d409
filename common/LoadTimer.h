#pragma once

// The stopwatch of long list loads (UI thread only), read from the program's monotonic clock.
void StartLoadTimer();
float GetLoadTimerSeconds();
// Seconds still to go after `done` of `total` rows: elapsed / (done + 1) * total - elapsed, and 0
// when total <= 0, done is outside [0, total) or the estimate is not positive.
float EstimateRemainingSeconds(int done, int total);

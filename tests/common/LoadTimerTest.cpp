/*
 * Checks the load timer against a test clock that moves only when told to, so exactly two seconds
 * pass and the estimates come out exact.
 */
#include "common/LoadTimer.h"

#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadTimer, EstimatesFromTheElapsedTime) {
    TestClock clock;
    StartLoadTimer();
    clock.Advance(std::chrono::seconds(2));
    EXPECT_FLOAT_EQ(GetLoadTimerSeconds(), 2.0f);
    // The expected values fit elapsed × (total − done − 1) / (done + 1), for example 2 × 99 / 1 =
    // 198.
    EXPECT_FLOAT_EQ(EstimateRemainingSeconds(0, 100), 198.0f);
    EXPECT_FLOAT_EQ(EstimateRemainingSeconds(49, 100), 2.0f);
    EXPECT_FLOAT_EQ(EstimateRemainingSeconds(99, 100), 0.0f);
    // Finished, negative and zero counts all give zero rather than a negative or undefined time.
    for (auto [done, total] : {std::pair{100, 100}, {-1, 100}, {0, 0}, {5, -1}})
        EXPECT_FLOAT_EQ(EstimateRemainingSeconds(done, total), 0.0f) << done << "/" << total;
}

} // namespace

/*
 * Truncates the time left to whole milliseconds; a passed deadline gives 0.
 */
#include "net/RemainingMs.h"

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

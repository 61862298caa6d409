#include "common/WorktimeDuration.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::int32_t kMissingStamp = -1;

} // namespace

std::string FormatWorktimeDuration(std::int32_t minutes) {
    // Widened first: the magnitude of the smallest 32-bit value does not fit 32 bits.
    const long long magnitude = std::llabs(static_cast<long long>(minutes));
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld:%02lld", minutes < 0 ? "-" : "", magnitude / 60, magnitude % 60);
    return text;
}

std::string FormatWorktimeDutyTime(std::int32_t minutes) {
    return minutes == kMissingStamp ? std::string() : FormatWorktimeDuration(minutes);
}

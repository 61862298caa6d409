/*
 * Formats durations and record ids through snprintf into stack buffers, each sized for the longest
 * text its type can give.
 */
#include "reports/ReportFormats.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Only -1 stands for a missing stamp; any other negative count is shown with its sign.
constexpr std::int32_t kNoStamp = -1;

} // namespace

std::string FormatSignedMinutes(std::int32_t minutes) {
    // The magnitude in 64 bits: the most negative minute count has no 32-bit opposite.
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(minutes));
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld:%02lld", minutes < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 60), static_cast<long long>(magnitude % 60));
    return text;
}

std::string FormatStampMinutes(std::int32_t minutes) {
    return minutes == kNoStamp ? std::string() : FormatSignedMinutes(minutes);
}

std::string FormatRecordId(std::uint32_t id) {
    char text[16];
    // Ten digits hold every 32-bit value (4294967295 has ten), so no id is cut short.
    std::snprintf(text, sizeof text, "%010u", static_cast<unsigned>(id));
    return text;
}

std::string FormatSeconds(std::uint32_t seconds) {
    char text[32];
    // Hours do not wrap at a day: 90000 seconds give "25:00:00".
    std::snprintf(text, sizeof text, "%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

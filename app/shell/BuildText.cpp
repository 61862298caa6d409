/*
 * Keeps the program's link time in an atomic global and turns it into the build line and the build
 * year through the C library's local-time conversion. FormatBuildText takes the zone's standard
 * offset from `timezone` and prints the link time broken into local fields. GetBuildText and
 * GetBuildYearText both read ProgramLinkTime, so both show 1970 until SetProgramLinkTime has been
 * called.
 */
#include "app/shell/BuildText.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

std::atomic<std::int64_t> g_programLinkTime{0};

std::tm LocalTime(std::int64_t secondsSinceEpoch) {
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

} // namespace

int StandardTimeOffsetHours() {
    // tzset fills `timezone` from the TZ setting before it is read. For example, -3600 seconds
    // gives -60 minutes and then +1 hour; -19800 (GMT+5:30) gives -330 and then 5, the half hour
    // cut off.
    tzset();
    // `timezone` is the standard time's distance west of Greenwich in seconds.
    return static_cast<int>((timezone / 60) / -60);
}

std::string FormatBuildText(std::int64_t linkTimeUtc) {
    const int offset = StandardTimeOffsetHours();
    const std::tm local = LocalTime(linkTimeUtc);
    std::array<char, 96> text{};
    // Only zero and positive offsets need the added "+"; a negative offset prints its own minus
    // sign.
    std::snprintf(text.data(), text.size(), "Build: (GMT%s%d) %u-%02u-%02u %02u:%02u:%02u",
                  offset >= 0 ? "+" : "", offset, static_cast<unsigned>(local.tm_year + 1900),
                  static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                  static_cast<unsigned>(local.tm_hour), static_cast<unsigned>(local.tm_min),
                  static_cast<unsigned>(local.tm_sec));
    return text.data();
}

std::string GetBuildText() {
    return FormatBuildText(ProgramLinkTime());
}

std::string GetBuildYearText() {
    return std::to_string(LocalTime(ProgramLinkTime()).tm_year + 1900);
}

std::string GetClientDatabaseVersion() {
    return "V5.1.3";
}

void SetProgramLinkTime(std::int64_t secondsSinceEpoch) {
    g_programLinkTime = secondsSinceEpoch;
}

std::int64_t ProgramLinkTime() {
    return g_programLinkTime;
}

#pragma once

#include <cstdint>
#include <string>

// The worktime figures are signed numbers of minutes, shown as hours and minutes: "8:00", "1:15",
// "-1:30", "-0:30". The sign is written apart from the hours, so that less than an hour below zero
// keeps its minus sign.
std::string FormatWorktimeDuration(std::int32_t minutes);

// A duty-on or duty-off time, in minutes after midnight; -1, a missing stamp, gives an empty text.
// Only the two duty figures treat -1 so: elsewhere it is a minute below zero, "-0:01".
std::string FormatWorktimeDutyTime(std::int32_t minutes);

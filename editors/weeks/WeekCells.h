#pragma once

#include <array>
#include <string>
#include <string_view>

// The cells the week editors share: the seven days of a shown week and the hours-and-minutes texts
// of their time cells.

inline constexpr int kDaysInWeek = 7;
// The week slider's range: week 0 is the week before ISO week 1, week 53 the one after week 52.
inline constexpr int kFirstWeek = 0;
inline constexpr int kLastWeek = 53;
// A time cell's editor takes at most this many characters.
inline constexpr int kTimeCellMaxLength = 8;

// "%u:%02u" of a number of minutes.
std::string FormatTimeCell(unsigned minutes);
// The minutes of a time cell. A text with ':' splits there (hours before it, minutes after it, so
// "12:5" is 12:05); a text without one keeps the positional reading: the last two characters are the
// minutes (a one-character text is minutes alone) and the characters before the third-last the hours
// ("730" is 30). A part that is empty or does not begin with a digit counts 0; there is no range test
// ("25:70" is 1570).
unsigned ParseTimeCell(std::string_view text);
// What a time cell holds: a time of day (minutes after midnight) or a length of time.
enum class TimeCellKind { kTimeOfDay, kDuration };
// The latest time of day a cell takes: the end of the day.
inline constexpr unsigned kLastMinuteOfDay = 24 * 60;

// Whether a typed time cell holds the time the operator wrote, as ParseTimeCell reads it: empty (no
// time) or "H:MM" with one to three digits of hours and one or two of minutes, minutes below 60.
// Digits alone are read by position ("1730" would be 1:30, "730" 0:30), so they are taken only as the
// minutes of a duration, one or two digits ("45"), or as zeros. A time of day is at most 24:00.
bool IsTimeCellText(std::string_view text, TimeCellKind kind);
// Told when a typed time cell is refused; the cell keeps its value.
std::string TimeCellRefusedText(std::string_view text);

// The dates ("YYYY-MM-DD") of the seven days of week `week` of `year`, Monday first.
std::array<std::string, kDaysInWeek> WeekDayTexts(int year, int week);

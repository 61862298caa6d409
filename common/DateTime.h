#pragma once

#include "common/SystemTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// Server texts: "YYYY-MM-DD hh:mm:ss" (19 characters) or the first 10 characters for a date alone.

// Reads a server text; the fields are validated as a calendar date (years 1601-30827) and the day
// of the week filled. Any other length, or an impossible date, gives the zero date.
SYSTEMTIME ParseDateTime(std::string_view text);
SYSTEMTIME ParseDateTime2(std::string_view text);
// The same reading, normalised through the local-time conversion instead: out-of-range fields roll
// over (day 32 becomes the next month).
SYSTEMTIME ParseDateTimeLocal(std::string_view text);

std::string FormatDateTime(const SYSTEMTIME& date);
// The date alone: "%04u-%02u-%02u".
std::string FormatDate(const SYSTEMTIME& date);
// Compares year to second; day of week and milliseconds do not count.
int CompareDateTime(const SYSTEMTIME& a, const SYSTEMTIME& b);
// -1, 0 or 1 as `a` is earlier than, equal to or later than `b`, compared as file times (milliseconds
// count); an invalid date counts as the file time 0.
int CompareSystemTimes(const SYSTEMTIME* a, const SYSTEMTIME* b);

// Local-time arithmetic (daylight saving left to the C library); fills the day of the week.
void AddSecondsToDateTime(SYSTEMTIME& date, long long seconds);
void IncrementDateTimeDay(SYSTEMTIME& date);
void DecrementDateTimeDay(SYSTEMTIME& date);

// Exact arithmetic on the 100-nanosecond count since 1601; an invalid date gives the zero date.
SYSTEMTIME AddOneDay(const SYSTEMTIME& date);
SYSTEMTIME SubtractOneDay(const SYSTEMTIME& date);
SYSTEMTIME AddDays(const SYSTEMTIME& date, long long days);
SYSTEMTIME AddMinutes(const SYSTEMTIME& date, long long minutes);

// Signed seconds from `first` to `second` (toward zero). An invalid date counts as the count 0.
long long SecondsBetween(const SYSTEMTIME& first, const SYSTEMTIME& second);
// The same through the local-time conversion.
long long DiffDateTimeSeconds(const SYSTEMTIME& a, const SYSTEMTIME& b);

// The current local time from the program's clock; the milliseconds field is left as it is.
void GetLocalDateTime(SYSTEMTIME& date);
// Every field but the milliseconds to 0.
void ClearDateTime(SYSTEMTIME& date);

unsigned GetHoursPart(unsigned seconds);
unsigned GetMinutesPart(unsigned seconds);
unsigned GetSecondsPart(unsigned seconds);

// An ordering key that counts every month as 31 days and every year as 372 days (wraps in 32 bits).
std::uint32_t DateToOrdinalSeconds(unsigned yearInCentury, unsigned month, unsigned day, unsigned hour,
                                   unsigned minute, unsigned second);

// --- file time: the 100-nanosecond count since 1601-01-01 -----------------------------------------
bool SystemTimeToFileTime(const SYSTEMTIME& date, std::int64_t& fileTime);
bool FileTimeToSystemTime(std::int64_t fileTime, SYSTEMTIME& date);

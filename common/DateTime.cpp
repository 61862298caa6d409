/*
 * Converts between date-time records, server texts, and a file-time count of 100-nanosecond units
 * since 1601-01-01. It offers two families of arithmetic. The file-time family (ParseDateTime,
 * AddDays, AddMinutes, CompareSystemTimes, SecondsBetween) validates fields strictly and uses no
 * time zone. The local family (ParseDateTimeLocal, AddSecondsToDateTime, DiffDateTimeSeconds) goes
 * through mktime and localtime_r, which roll out-of-range fields over and apply daylight saving.
 * Failures give a zeroed record, or ClearDateTime, which keeps the milliseconds.
 */
#include "common/DateTime.h"

#include "platform/core/Clock.h"
#include "platform/core/NumberText.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace {

// One unit is 100 ns, so one second is 10,000,000 units and one millisecond is 10,000.
constexpr std::int64_t kUnitsPerSecond = 10'000'000;
constexpr std::int64_t kUnitsPerMinute = 60 * kUnitsPerSecond;
constexpr std::int64_t kUnitsPerDay = 86'400 * kUnitsPerSecond;
// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kDaysFrom1601To1970 = 134'774;

bool IsLeapYear(unsigned year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned DaysInMonth(unsigned year, unsigned month) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Years are counted from March so that a leap day ends its year, which is why January and
    // February belong to the previous year.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 this gives era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080. Then 4 *
    // 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// The inverse of DaysFromCivil: day 0 gives 1970-01-01, and -134774 gives 1601-01-01.
void CivilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2);
}

struct DateFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Splits a 19- or 10-character server text into its numbers; false for any other length.
bool ReadDateFields(std::string_view text, DateFields& fields) {
    // Numbers are read at fixed positions of the pattern "YYYY-MM-DD HH:MM:SS", or its first 10
    // characters. The characters between the numbers are not read. A date-only text leaves the
    // time at zero.
    if (text.size() != 19 && text.size() != 10)
        return false;
    auto number = [&](std::size_t start, std::size_t count) {
        return static_cast<int>(plat::LeadingInteger(text.substr(start, count)));
    };
    fields.year = number(0, 4);
    fields.month = number(5, 2);
    fields.day = number(8, 2);
    if (text.size() == 19) {
        fields.hour = number(11, 2);
        fields.minute = number(14, 2);
        fields.second = number(17, 2);
    }
    return true;
}

std::tm ToTm(const SYSTEMTIME& date) {
    std::tm tm{};
    tm.tm_year = date.wYear - 1900;
    tm.tm_mon = date.wMonth - 1;
    tm.tm_mday = date.wDay;
    tm.tm_hour = date.wHour;
    tm.tm_min = date.wMinute;
    tm.tm_sec = date.wSecond;
    tm.tm_isdst = -1;
    return tm;
}

// The local-time conversion accepts any year and rolls the zero date back into year -1; only a
// result that a date-time record and the file-time count can hold is a date.
bool IsRecordYear(const std::tm& tm) {
    const long long year = tm.tm_year + 1900LL;
    return year >= 1601 && year <= 30827;
}

// Normalises through the local-time conversion and gives its count of seconds; none when the
// conversion or the result's year rejects the fields.
std::optional<std::time_t> NormaliseLocal(std::tm& tm) {
    const std::time_t count = std::mktime(&tm);
    if (count == static_cast<std::time_t>(-1) || !IsRecordYear(tm))
        return std::nullopt;
    return count;
}

void FromTm(const std::tm& tm, SYSTEMTIME& date) {
    date.wYear = static_cast<std::uint16_t>(tm.tm_year + 1900);
    date.wMonth = static_cast<std::uint16_t>(tm.tm_mon + 1);
    date.wDayOfWeek = static_cast<std::uint16_t>(tm.tm_wday);
    date.wDay = static_cast<std::uint16_t>(tm.tm_mday);
    date.wHour = static_cast<std::uint16_t>(tm.tm_hour);
    date.wMinute = static_cast<std::uint16_t>(tm.tm_min);
    date.wSecond = static_cast<std::uint16_t>(tm.tm_sec);
}

std::int64_t FileTimeOrZero(const SYSTEMTIME& date) {
    std::int64_t fileTime = 0;
    return SystemTimeToFileTime(date, fileTime) ? fileTime : 0;
}

SYSTEMTIME ShiftFileTime(const SYSTEMTIME& date, std::int64_t units) {
    std::int64_t fileTime = 0;
    SYSTEMTIME result;
    if (!SystemTimeToFileTime(date, fileTime) || !FileTimeToSystemTime(fileTime + units, result))
        return SYSTEMTIME{};
    return result;
}

} // namespace

// Rejects any field outside its calendar range, including February 29 in a non-leap year.
// wDayOfWeek is not read. For example, 1601-01-01 00:00:00.000 gives 0.
bool SystemTimeToFileTime(const SYSTEMTIME& date, std::int64_t& fileTime) {
    if (date.wYear < 1601 || date.wYear > 30827 || date.wMonth < 1 || date.wMonth > 12 || date.wDay < 1 ||
        date.wDay > DaysInMonth(date.wYear, date.wMonth) || date.wHour > 23 || date.wMinute > 59 ||
        date.wSecond > 59 || date.wMilliseconds > 999)
        return false;
    const std::int64_t days = DaysFromCivil(date.wYear, date.wMonth, date.wDay) + kDaysFrom1601To1970;
    fileTime = days * kUnitsPerDay +
               ((date.wHour * 60 + date.wMinute) * 60 + date.wSecond) * kUnitsPerSecond +
               date.wMilliseconds * std::int64_t{10'000};
    return true;
}

bool FileTimeToSystemTime(std::int64_t fileTime, SYSTEMTIME& date) {
    // A non-negative count always lands in 1601 or later, so only the upper year limit needs a
    // check.
    if (fileTime < 0)
        return false;
    const std::int64_t days = fileTime / kUnitsPerDay;
    std::int64_t rest = fileTime % kUnitsPerDay;
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days - kDaysFrom1601To1970, year, month, day);
    if (year > 30827)
        return false;
    date.wYear = static_cast<std::uint16_t>(year);
    date.wMonth = static_cast<std::uint16_t>(month);
    date.wDay = static_cast<std::uint16_t>(day);
    // 1601-01-01 was a Monday.
    date.wDayOfWeek = static_cast<std::uint16_t>((days + 1) % 7);
    date.wHour = static_cast<std::uint16_t>(rest / (3600 * kUnitsPerSecond));
    rest %= 3600 * kUnitsPerSecond;
    date.wMinute = static_cast<std::uint16_t>(rest / kUnitsPerMinute);
    rest %= kUnitsPerMinute;
    date.wSecond = static_cast<std::uint16_t>(rest / kUnitsPerSecond);
    date.wMilliseconds = static_cast<std::uint16_t>((rest % kUnitsPerSecond) / 10'000);
    return true;
}

// Values outside 0..0xFFFF become 0xFFFF, which the range check then rejects. A negative year
// therefore fails instead of wrapping into a valid one. The round trip through the file-time count
// fills wDayOfWeek and sets milliseconds to 0.
SYSTEMTIME ParseDateTime(std::string_view text) {
    DateFields fields;
    if (!ReadDateFields(text, fields))
        return SYSTEMTIME{};
    auto field = [](int value) {
        return static_cast<std::uint16_t>(value < 0 || value > 0xFFFF ? 0xFFFF : value);
    };
    const SYSTEMTIME raw{field(fields.year),   field(fields.month),  0, field(fields.day), field(fields.hour),
                         field(fields.minute), field(fields.second), 0};
    std::int64_t fileTime = 0;
    SYSTEMTIME result;
    if (!SystemTimeToFileTime(raw, fileTime) || !FileTimeToSystemTime(fileTime, result))
        return SYSTEMTIME{};
    return result;
}

SYSTEMTIME ParseDateTime2(std::string_view text) {
    return ParseDateTime(text);
}

// Unlike ParseDateTime, out-of-range fields roll over: day 32 of month 1 becomes February 1. The
// result is rejected only when mktime fails or the year leaves 1601..30827.
SYSTEMTIME ParseDateTimeLocal(std::string_view text) {
    DateFields fields;
    if (!ReadDateFields(text, fields))
        return SYSTEMTIME{};
    std::tm tm{};
    tm.tm_year = fields.year - 1900;
    tm.tm_mon = fields.month - 1;
    tm.tm_mday = fields.day;
    tm.tm_hour = fields.hour;
    tm.tm_min = fields.minute;
    tm.tm_sec = fields.second;
    tm.tm_isdst = -1;
    if (!NormaliseLocal(tm))
        return SYSTEMTIME{};
    SYSTEMTIME result;
    FromTm(tm, result);
    return result;
}

std::string FormatDateTime(const SYSTEMTIME& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{date.wYear},
                  unsigned{date.wMonth}, unsigned{date.wDay}, unsigned{date.wHour}, unsigned{date.wMinute},
                  unsigned{date.wSecond});
    return text;
}

std::string FormatDate(const SYSTEMTIME& date) {
    return FormatDateTime(date).substr(0, 10);
}

// Compares field by field from the year down to the second. Milliseconds and day of week are
// ignored, and no field is validated.
int CompareDateTime(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    const std::uint16_t left[] = {a.wYear, a.wMonth, a.wDay, a.wHour, a.wMinute, a.wSecond};
    const std::uint16_t right[] = {b.wYear, b.wMonth, b.wDay, b.wHour, b.wMinute, b.wSecond};
    for (int i = 0; i < 6; ++i) {
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}

// An invalid record counts as 0, so it compares equal to 1601-01-01 00:00:00.000 and before every
// later date. Milliseconds are taken into account.
int CompareSystemTimes(const SYSTEMTIME* a, const SYSTEMTIME* b) {
    const std::int64_t first = FileTimeOrZero(*a);
    const std::int64_t second = FileTimeOrZero(*b);
    return first < second ? -1 : (first > second ? 1 : 0);
}

// The move is made in local time, so adding 86,400 seconds across a daylight-saving change shifts
// the clock hour by one. On failure the record is cleared. In both cases wMilliseconds is left as
// it was.
void AddSecondsToDateTime(SYSTEMTIME& date, long long seconds) {
    std::tm tm = ToTm(date);
    const std::optional<std::time_t> count = NormaliseLocal(tm);
    const std::time_t moved = count.value_or(0) + static_cast<std::time_t>(seconds);
    std::tm result{};
    if (!count || localtime_r(&moved, &result) == nullptr || !IsRecordYear(result)) {
        ClearDateTime(date);
        return;
    }
    FromTm(result, date);
}

void IncrementDateTimeDay(SYSTEMTIME& date) {
    AddSecondsToDateTime(date, 86'400);
}

void DecrementDateTimeDay(SYSTEMTIME& date) {
    AddSecondsToDateTime(date, -86'400);
}

// AddOneDay, SubtractOneDay, AddDays and AddMinutes use the file-time count and ignore time zones.
// An invalid input, or a result outside 1601..30827, gives a zeroed record.
SYSTEMTIME AddOneDay(const SYSTEMTIME& date) {
    return ShiftFileTime(date, kUnitsPerDay);
}

SYSTEMTIME SubtractOneDay(const SYSTEMTIME& date) {
    return ShiftFileTime(date, -kUnitsPerDay);
}

SYSTEMTIME AddDays(const SYSTEMTIME& date, long long days) {
    return ShiftFileTime(date, days * kUnitsPerDay);
}

SYSTEMTIME AddMinutes(const SYSTEMTIME& date, long long minutes) {
    return ShiftFileTime(date, minutes * kUnitsPerMinute);
}

// The result is truncated toward zero, so 1.9 seconds counts as 1. An invalid record counts as
// 1601-01-01 00:00:00.
long long SecondsBetween(const SYSTEMTIME& first, const SYSTEMTIME& second) {
    return (FileTimeOrZero(second) - FileTimeOrZero(first)) / kUnitsPerSecond;
}

// Both records are read as local time, so a daylight-saving change between them is included in the
// difference.
long long DiffDateTimeSeconds(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    std::tm first = ToTm(a);
    std::tm second = ToTm(b);
    return static_cast<long long>(std::mktime(&second)) - static_cast<long long>(std::mktime(&first));
}

// wMilliseconds is not touched. The day of week comes from localtime_r.
void GetLocalDateTime(SYSTEMTIME& date) {
    const std::time_t now = std::chrono::system_clock::to_time_t(plat::CurrentClock().Now());
    std::tm tm{};
    localtime_r(&now, &tm);
    FromTm(tm, date);
}

void ClearDateTime(SYSTEMTIME& date) {
    const std::uint16_t milliseconds = date.wMilliseconds;
    date = SYSTEMTIME{};
    date.wMilliseconds = milliseconds;
}

// For 3725 seconds the three parts give 1, 2 and 5. The hours part is not wrapped at 24.
unsigned GetHoursPart(unsigned seconds) {
    return seconds / 3600;
}

unsigned GetMinutesPart(unsigned seconds) {
    return seconds / 60 % 60;
}

unsigned GetSecondsPart(unsigned seconds) {
    return seconds % 60;
}

// yearInCentury 0, month 1, day 1 at 00:00:00 gives 2,678,400 + 86,400 - 2,764,800 = 0, and each
// later second adds one.
std::uint32_t DateToOrdinalSeconds(unsigned yearInCentury, unsigned month, unsigned day, unsigned hour,
                                   unsigned minute, unsigned second) {
    return static_cast<std::uint32_t>(yearInCentury * 32'140'800u + month * 2'678'400u + day * 86'400u +
                                      hour * 3'600u + minute * 60u + second - 2'764'800u);
}

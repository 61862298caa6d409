/*
 * Tests the date helpers built on SYSTEMTIME: strict parsing and fixed-width formatting,
 * comparison, and calendar arithmetic that ignores the time zone. It also covers the local-time
 * functions, which roll over out-of-range fields and follow daylight saving; those tests run in
 * LocalTimeTest, which sets TZ, and GetLocalDateTime reads the program clock that TestClock
 * replaces. Throughout, the zero SYSTEMTIME stands for no date: invalid input yields it and
 * arithmetic on it keeps it.
 */
#include "common/DateTime.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestClock.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

// Only the six named fields are filled; hour, minute and second default to midnight.
SYSTEMTIME Date(unsigned y, unsigned mo, unsigned d, unsigned h = 0, unsigned mi = 0, unsigned s = 0) {
    SYSTEMTIME date;
    date.wYear = static_cast<std::uint16_t>(y);
    date.wMonth = static_cast<std::uint16_t>(mo);
    date.wDay = static_cast<std::uint16_t>(d);
    date.wHour = static_cast<std::uint16_t>(h);
    date.wMinute = static_cast<std::uint16_t>(mi);
    date.wSecond = static_cast<std::uint16_t>(s);
    return date;
}

// Local-time helpers run in a fixed zone with daylight saving.
class LocalTimeTest : public ::testing::Test {
protected:
    // m_zone is constructed before SetUp runs, so tzset here makes the C library take
    // Europe/Budapest for the test.
    void SetUp() override { tzset(); }
    void TearDown() override { tzset(); }
    ScopedEnvironment m_zone{"TZ", "Europe/Budapest"};
};

TEST(ParseDateTime, ReadsValidatesAndFillsTheDayOfWeek) {
    struct Case {
        const char* text;
        const char* formatted; // nullptr: the zero date
        unsigned dayOfWeek;
    };
    // ParseDateTime takes only "YYYY-MM-DD hh:mm:ss" or the date alone and rejects any field out
    // of range, impossible days such as 02-29 in 2023 or 1900, and years before 1601; a rejected
    // text gives the zero date.
    const Case cases[] = {
        {"2024-02-29 23:59:59", "2024-02-29 23:59:59", 4}, // leap day, Thursday
        {"2023-02-29 10:00:00", nullptr, 0},               // no leap year
        {"1900-02-29 00:00:00", nullptr, 0},               // century rule
        {"2000-02-29 00:00:00", "2000-02-29 00:00:00", 2}, // 400-year rule, Tuesday
        {"2024-04-31 00:00:00", nullptr, 0},               // April has 30 days
        {"2024-12-31 00:00:00", "2024-12-31 00:00:00", 2},
        {"2024-01-01", "2024-01-01 00:00:00", 1}, // date alone, Monday
        {"2024-06-15 24:00:00", nullptr, 0},
        {"2024-06-15 12:60:00", nullptr, 0},
        {"2024-13-01 00:00:00", nullptr, 0},
        {"1600-12-31 00:00:00", nullptr, 0}, // before file time starts
        {"1601-01-01 00:00:00", "1601-01-01 00:00:00", 1},
        {"2024-06-15 12:30", nullptr, 0}, // 16 characters
        {"", nullptr, 0},
        {"0000-00-00 00:00:00", nullptr, 0},
        {"abcd-ef-gh ij:kl:mn", nullptr, 0},
    };
    for (const Case& c : cases) {
        const SYSTEMTIME parsed = ParseDateTime(c.text);
        if (c.formatted == nullptr) {
            EXPECT_EQ(parsed, SYSTEMTIME{}) << c.text;
        } else {
            EXPECT_EQ(FormatDateTime(parsed), c.formatted) << c.text;
            EXPECT_EQ(parsed.wDayOfWeek, c.dayOfWeek) << c.text;
            EXPECT_EQ(parsed.wMilliseconds, 0);
        }
        // ParseDateTime2 must agree with ParseDateTime on every row, valid or not.
        EXPECT_EQ(ParseDateTime2(c.text), parsed);
    }
}

TEST(FormatDateTime, PadsEveryField) {
    EXPECT_EQ(FormatDateTime(Date(7, 1, 2, 3, 4, 5)), "0007-01-02 03:04:05");
    // The zero date formats as all zeros instead of being rejected.
    EXPECT_EQ(FormatDateTime(SYSTEMTIME{}), "0000-00-00 00:00:00");
}

// Only year through second take part; -1, 0 and 1 mean the first date is earlier than, equal to or
// later than the second.
TEST(CompareDateTime, IgnoresDayOfWeekAndMilliseconds) {
    SYSTEMTIME a = Date(2024, 5, 6, 7, 8, 9);
    SYSTEMTIME b = a;
    b.wDayOfWeek = 3;
    b.wMilliseconds = 999;
    EXPECT_EQ(CompareDateTime(a, b), 0);
    EXPECT_EQ(CompareDateTime(Date(2024, 5, 6, 7, 8, 9), Date(2024, 5, 6, 7, 8, 10)), -1);
    EXPECT_EQ(CompareDateTime(Date(2025, 1, 1), Date(2024, 12, 31, 23, 59, 59)), 1);
}

TEST(FileTimeArithmetic, DaysAndMinutesCrossMonthAndYearEnds) {
    struct Case {
        SYSTEMTIME from;
        long long days;
        long long minutes;
        const char* expected;
    };
    // AddDays and AddMinutes cross month ends, leap days and year ends: 2024-01-31 plus 366 days
    // reaches 2025-01-31 because 2024 has 366 days.
    const Case cases[] = {
        {Date(2024, 2, 28, 12), 1, 0, "2024-02-29 12:00:00"},
        {Date(2023, 2, 28, 12), 1, 0, "2023-03-01 12:00:00"},
        {Date(2024, 12, 31, 23, 59), 0, 1, "2025-01-01 00:00:00"},
        {Date(2024, 3, 1), -1, 0, "2024-02-29 00:00:00"},
        {Date(2024, 1, 1), 0, -1, "2023-12-31 23:59:00"},
        {Date(2024, 1, 31), 366, 0, "2025-01-31 00:00:00"},
    };
    for (const Case& c : cases) {
        // Rows with a day count use AddDays; the rest use AddMinutes.
        const SYSTEMTIME moved = c.days != 0 ? AddDays(c.from, c.days) : AddMinutes(c.from, c.minutes);
        EXPECT_EQ(FormatDateTime(moved), c.expected);
    }
    EXPECT_EQ(FormatDateTime(AddOneDay(Date(2024, 2, 29))), "2024-03-01 00:00:00");
    EXPECT_EQ(FormatDateTime(SubtractOneDay(Date(2025, 1, 1))), "2024-12-31 00:00:00");
    // 2024-02-30 does not exist, so AddOneDay yields the zero date instead of rolling into March.
    EXPECT_EQ(AddOneDay(Date(2024, 2, 30)), SYSTEMTIME{}) << "an invalid date gives the zero date";
    for (const SYSTEMTIME& zero : {AddOneDay(SYSTEMTIME{}), SubtractOneDay(SYSTEMTIME{}),
                                   AddDays(SYSTEMTIME{}, 3), AddMinutes(SYSTEMTIME{}, -5)})
        EXPECT_EQ(zero, SYSTEMTIME{}) << "the zero date stays the zero date";
    // AddOneDay also fills the day of week of the new date, with Sunday as 0.
    EXPECT_EQ(AddOneDay(Date(2024, 3, 2)).wDayOfWeek, 0) << "2024-03-03 is a Sunday";
}

TEST(FileTimeArithmetic, SecondsBetweenIsSignedAndExact) {
    // The result is the second date minus the first, negative when the first is later.
    EXPECT_EQ(SecondsBetween(Date(2024, 2, 28), Date(2024, 3, 1)), 2 * 86400);
    EXPECT_EQ(SecondsBetween(Date(2024, 3, 1), Date(2024, 2, 28)), -2 * 86400);
    EXPECT_EQ(SecondsBetween(Date(2024, 12, 31, 23, 59, 59), Date(2025, 1, 1)), 1);
    SYSTEMTIME withMilliseconds = Date(2024, 1, 1, 0, 0, 1);
    withMilliseconds.wMilliseconds = 999;
    // The dates are 1.999 s apart, which counts as 1: milliseconds take part but the result is
    // truncated toward zero.
    EXPECT_EQ(SecondsBetween(Date(2024, 1, 1), withMilliseconds), 1) << "rounded toward zero";
}

TEST_F(LocalTimeTest, ParseDateTimeLocalRollsOver) {
    struct Case {
        const char* text;
        const char* formatted; // nullptr: the zero date
    };
    // Unlike ParseDateTime, the local parser lets day and second overflow into the next month or
    // minute (01-32 becomes 02-01), but it still needs seconds when a time is given and rejects
    // year 0.
    const Case cases[] = {
        {"2024-01-32 10:00:00", "2024-02-01 10:00:00"},
        {"2023-02-29", "2023-03-01 00:00:00"},
        {"2024-12-31 23:59:60", "2025-01-01 00:00:00"},
        {"2024-02-01 10:00", nullptr},
        {"0000-00-00 00:00:00", nullptr}, // the server's empty date is no date
        {"0000-00-00", nullptr},
        {"0000-01-01 00:00:00", nullptr},
    };
    for (const Case& c : cases) {
        const SYSTEMTIME parsed = ParseDateTimeLocal(c.text);
        if (c.formatted == nullptr)
            EXPECT_EQ(parsed, SYSTEMTIME{}) << c.text;
        else
            EXPECT_EQ(FormatDateTime(parsed), c.formatted) << c.text;
    }
    // 2024-02-01 was a Thursday, so the day of week comes back as 4.
    EXPECT_EQ(ParseDateTimeLocal("2024-02-01 10:00:00").wDayOfWeek, 4);
}

// A date the conversion cannot take gives the zero date, whatever is added to it.
TEST_F(LocalTimeTest, AddSecondsToAZeroOrImpossibleDateGivesTheZeroDate) {
    struct Case {
        const char* what;
        SYSTEMTIME date;
        long long seconds;
        const char* formatted; // nullptr: the zero date
    };
    // Additions go through the local zone in real seconds: -1 from 2025-01-01 00:00:00 lands on
    // the previous year's last second.
    const Case cases[] = {
        {"an hour", Date(2024, 6, 15, 10), 3600, "2024-06-15 11:00:00"},
        {"back over a year end", Date(2025, 1, 1), -1, "2024-12-31 23:59:59"},
        {"the zero date", SYSTEMTIME{}, 0, nullptr},
        {"the zero date and a day", SYSTEMTIME{}, 86'400, nullptr},
        {"a year before any file time", Date(1000, 1, 1), 60, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SYSTEMTIME date = c.date;
        AddSecondsToDateTime(date, c.seconds);
        if (c.formatted == nullptr)
            EXPECT_EQ(date, SYSTEMTIME{});
        else
            EXPECT_EQ(FormatDateTime(date), c.formatted);
    }
    // IncrementDateTimeDay and DecrementDateTimeDay also leave the zero date as it is.
    SYSTEMTIME zero{};
    IncrementDateTimeDay(zero);
    EXPECT_EQ(zero, SYSTEMTIME{});
    DecrementDateTimeDay(zero);
    EXPECT_EQ(zero, SYSTEMTIME{});
}

TEST_F(LocalTimeTest, AddSecondsFollowsDaylightSaving) {
    // 2024-03-31 02:00 local does not exist in Budapest: a day after 03-30 12:00 is 03-31 12:00,
    // which is only 23 hours later in real time.
    SYSTEMTIME date = Date(2024, 3, 30, 12);
    // IncrementDateTimeDay adds 86,400 real seconds; across the spring change the local clock
    // skips an hour, so 12:00 becomes 13:00, and DecrementDateTimeDay takes the same seconds back
    // to 12:00.
    IncrementDateTimeDay(date);
    EXPECT_EQ(FormatDateTime(date), "2024-03-31 13:00:00");
    EXPECT_EQ(date.wDayOfWeek, 0);
    DecrementDateTimeDay(date);
    EXPECT_EQ(FormatDateTime(date), "2024-03-30 12:00:00");

    SYSTEMTIME endOfYear = Date(2024, 12, 31, 23, 59, 59);
    endOfYear.wMilliseconds = 123;
    // Milliseconds are carried through unchanged while the second rolls over into the next year.
    AddSecondsToDateTime(endOfYear, 1);
    EXPECT_EQ(FormatDateTime(endOfYear), "2025-01-01 00:00:00");
    EXPECT_EQ(endOfYear.wMilliseconds, 123);

    // DiffDateTimeSeconds counts real seconds in the local zone, 23 hours across the change, while
    // SecondsBetween counts calendar seconds, 24 hours.
    EXPECT_EQ(DiffDateTimeSeconds(Date(2024, 3, 30, 12), Date(2024, 3, 31, 12)), 23 * 3600);
    EXPECT_EQ(SecondsBetween(Date(2024, 3, 30, 12), Date(2024, 3, 31, 12)), 24 * 3600);
}

TEST_F(LocalTimeTest, LocalNowComesFromTheProgramClock) {
    TestClock clock(1'718'452'800); // 2024-06-15 12:00:00 UTC = 14:00 in Budapest (summer time)
    SYSTEMTIME now;
    now.wMilliseconds = 77;
    // GetLocalDateTime overwrites the date, the time and the day of week (Saturday is 6) but
    // leaves the milliseconds as they were.
    GetLocalDateTime(now);
    EXPECT_EQ(FormatDateTime(now), "2024-06-15 14:00:00");
    EXPECT_EQ(now.wDayOfWeek, 6);
    EXPECT_EQ(now.wMilliseconds, 77);
    // ClearDateTime zeroes the date and the time but likewise keeps the milliseconds.
    ClearDateTime(now);
    EXPECT_EQ(FormatDateTime(now), "0000-00-00 00:00:00");
    EXPECT_EQ(now.wMilliseconds, 77);
}

TEST(DurationParts, SplitSecondCounts) {
    // 90061 seconds is 25 h, 1 min and 1 s; the hour part is not reduced modulo a day.
    EXPECT_EQ(GetHoursPart(90061), 25u);
    EXPECT_EQ(GetMinutesPart(90061), 1u);
    EXPECT_EQ(GetSecondsPart(90061), 1u);
}

TEST(DateToOrdinalSeconds, CountsLongMonthsAndYears) {
    // DateToOrdinalSeconds counts every month as 31 days and every year as 372 days (32,140,800 /
    // 86,400), and year 0, month 1, day 1 at midnight gives 0.
    EXPECT_EQ(DateToOrdinalSeconds(0, 1, 1, 0, 0, 0), 0u);
    EXPECT_EQ(DateToOrdinalSeconds(24, 2, 1, 0, 0, 0) - DateToOrdinalSeconds(24, 1, 31, 0, 0, 0), 86400u);
    EXPECT_EQ(DateToOrdinalSeconds(25, 1, 1, 0, 0, 0) - DateToOrdinalSeconds(24, 1, 1, 0, 0, 0), 32'140'800u);
    // Month 0 and day 0 step back 31 days and 1 day, 32 days or -2,764,800 seconds, which wraps
    // around in the unsigned result.
    EXPECT_EQ(DateToOrdinalSeconds(0, 0, 0, 0, 0, 0), static_cast<std::uint32_t>(-2'764'800));
}

} // namespace

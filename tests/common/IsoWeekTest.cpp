#include "common/IsoWeek.h"

#include "common/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(MondayOfIsoWeek, WeekOneHoldsTheFirstThursdayAndTheCountRunsOnBothWays) {
    struct Case {
        int year;
        int week;
        const char* monday;
    };
    const Case cases[] = {
        {2024, 1, "2024-01-01"},                            // 1 January on a Monday
        {2019, 1, "2018-12-31"},                            // Tuesday
        {2025, 1, "2024-12-30"},                            // Wednesday
        {2015, 1, "2014-12-29"},                            // Thursday
        {2021, 1, "2021-01-04"},                            // Friday: the following Monday
        {2022, 1, "2022-01-03"},                            // Saturday
        {2023, 1, "2023-01-02"},                            // Sunday
        {2024, 0, "2023-12-25"},                            // week 0 is the week before week 1
        {2021, 0, "2020-12-28"},                            // ... which is week 53 of a year with 53 weeks
        {2023, 53, "2024-01-01"},                           // week 53 of a 52-week year is week 1 of the next
        {2020, 53, "2020-12-28"},                           // a real week 53
        {2026, 10, "2026-03-02"}, {2026, 54, "2027-01-04"}, // the day after week 53
    };
    for (const Case& c : cases) {
        const SYSTEMTIME monday = MondayOfIsoWeek(c.year, c.week);
        EXPECT_EQ(FormatDateTime(monday), std::string(c.monday) + " 00:00:00")
            << c.year << " week " << c.week;
        EXPECT_EQ(monday.wDayOfWeek, 1) << c.year << " week " << c.week;
    }
}

TEST(CompareSystemTimes, ComparesToTheMillisecond) {
    SYSTEMTIME earlier = MondayOfIsoWeek(2026, 10);
    SYSTEMTIME later = earlier;
    later.wMilliseconds = 1;
    SYSTEMTIME nextDay = AddOneDay(earlier);
    EXPECT_EQ(CompareSystemTimes(&earlier, &later), -1);
    EXPECT_EQ(CompareSystemTimes(&later, &earlier), 1);
    EXPECT_EQ(CompareSystemTimes(&earlier, &earlier), 0);
    EXPECT_EQ(CompareSystemTimes(&nextDay, &later), 1);
    const SYSTEMTIME zero{};
    EXPECT_EQ(CompareSystemTimes(&zero, &earlier), -1) << "an invalid date counts as the earliest";
}

} // namespace

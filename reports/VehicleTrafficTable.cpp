/*
 * Turns the count rows into the table's days and each column's daily, weekly and monthly figures.
 * TrafficDaysOf fixes the days from the first column, CountsByDate indexes any column by date, and
 * TrafficCellsOf walks the days keeping running totals that restart by week and month.
 */
#include "reports/VehicleTrafficTable.h"

#include "common/DateTime.h"

namespace {

// DAYOFWEEK numbers Sunday as 1, so a next day of 2 means the day closes a week.
constexpr std::int32_t kMonday = 2;
// 86,400 seconds times 10,000,000 ticks; dividing file time by it gives whole days.
constexpr std::int64_t kFileTimeDay = 864'000'000'000LL;
constexpr std::int64_t kDaysPerWeek = 7;

// Weeks since Monday, 1 January 1601 (the day file time counts from); -1 for a date that reads as none.
std::int64_t WeekNumber(const std::string& date) {
    std::int64_t fileTime = 0;
    if (!SystemTimeToFileTime(ParseDateTime(date.substr(0, 10)), fileTime))
        return -1;
    return fileTime / kFileTimeDay / kDaysPerWeek;
}

bool SameMonth(const std::string& a, const std::string& b) {
    return a.size() >= 7 && a.compare(0, 7, b, 0, 7) == 0;
}

} // namespace

std::vector<TrafficDay> TrafficDaysOf(const std::vector<TrafficCountRow>& firstColumn) {
    std::vector<TrafficDay> days;
    for (const TrafficCountRow& row : firstColumn)
        days.push_back({row.date, row.weekday, row.nextWeekday == kMonday, row.nextMonthDay == 1});
    return days;
}

std::vector<TrafficCell> TrafficCellsOf(const std::vector<TrafficDay>& days,
                                        const std::map<std::string, std::int32_t>& countsByDate) {
    std::vector<TrafficCell> cells;
    std::int32_t weekly = 0;
    std::int32_t monthly = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const TrafficDay& day = days[i];
        // This handles a gap in the days. With Friday counting 3 and the next Tuesday counting 2,
        // Friday's next day is no Monday, yet the week numbers differ, so Tuesday's weekly total
        // is 2, not 5. Two dates that both fail to parse give -1 and count as the same week.
        if (i > 0 && WeekNumber(days[i - 1].date) != WeekNumber(day.date))
            weekly = 0;
        if (i > 0 && !SameMonth(days[i - 1].date, day.date))
            monthly = 0;
        const auto count = countsByDate.find(day.date);
        const std::int32_t daily = count == countsByDate.end() ? 0 : count->second;
        weekly += daily;
        monthly += daily;
        cells.push_back({daily, weekly, monthly});
        if (day.endOfWeek)
            weekly = 0;
        if (day.endOfMonth)
            monthly = 0;
    }
    return cells;
}

std::map<std::string, std::int32_t> CountsByDate(const std::vector<TrafficCountRow>& rows) {
    std::map<std::string, std::int32_t> counts;
    for (const TrafficCountRow& row : rows)
        counts[row.date] += row.count;
    return counts;
}

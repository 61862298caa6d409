#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The days of the vehicle traffic statistics with each column's counts aligned to them: the days are
// those with traffic in the first column (all traffic); another column counts 0 on a day it lacks and
// has no row for a day the first column lacks, so no column ever shifts.

// A row of a count statement: date, count, the next day's weekday (1 Sunday) and day of month, the
// day's weekday.
struct TrafficCountRow {
    std::string date;
    std::int32_t count = 0;
    std::int32_t nextWeekday = 0;
    std::int32_t nextMonthDay = 0;
    std::int32_t weekday = 0;
};

struct TrafficDay {
    std::string date;
    std::int32_t weekday = 0;
    // The next day is a Monday, the 1st of a month.
    bool endOfWeek = false;
    bool endOfMonth = false;
};

// A column's figures on a day: the day's count and the running totals of its week and month.
struct TrafficCell {
    std::int32_t daily = 0;
    std::int32_t weekly = 0;
    std::int32_t monthly = 0;

    bool operator==(const TrafficCell&) const = default;
};

std::vector<TrafficDay> TrafficDaysOf(const std::vector<TrafficCountRow>& firstColumn);
// The running totals start again after a day that ends a week or a month, and also on a day of another
// week or month than the day before it when the day that ended it had no traffic (and so no row).
std::vector<TrafficCell> TrafficCellsOf(const std::vector<TrafficDay>& days,
                                        const std::map<std::string, std::int32_t>& countsByDate);
std::map<std::string, std::int32_t> CountsByDate(const std::vector<TrafficCountRow>& rows);

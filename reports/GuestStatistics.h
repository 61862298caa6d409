#pragma once

#include "common/SystemTime.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QWidget;
struct ReportContext;
struct ReportPeriod;

// The guest entries of each day of the period per door group and hour of the day, with line and
// column totals and each line's first arrival of the day, as a CSV file under the report root.

// The hours counted on every day: from the from picker's hour up to the to picker's (exclusive),
// one more when the to picker is past its full hour. Empty when the end is not after the start.
struct StatisticsHours {
    unsigned first = 0;
    unsigned end = 0;
};
StatisticsHours StatisticsHoursOf(const ReportPeriod& period);
// "YYYY-MM-DD" of each day from the from picker's moment, one day at a time, while not later than
// the to picker's moment.
std::vector<SYSTEMTIME> StatisticsDaysOf(const ReportPeriod& period);

// "vasárnap" .. "szombat" by the day of the week counted from Sunday.
const char* HungarianWeekdayName(unsigned dayOfWeek);

// One grouped statement over the whole days of the period: date, door group, hour, count, first time
// in that hour.
std::string GuestHourCountsStatement(const ReportPeriod& period);
std::string StatisticsDoorGroupsStatement();

struct StatisticsDoorGroup {
    std::uint32_t id = 0;
    std::string name;
};

// The counts read, by date and door group: the count of each hour and the day's first arrival.
struct DayGroupCounts {
    std::map<unsigned, std::uint32_t> byHour;
    std::string firstTime;
};
using GuestHourCounts = std::map<std::pair<std::string, std::uint32_t>, DayGroupCounts>;
GuestHourCounts GuestHourCountsOf(const std::vector<std::vector<std::string>>& rows);

std::string GuestStatisticsDocument(const std::vector<SYSTEMTIME>& days, StatisticsHours hours,
                                    const std::vector<StatisticsDoorGroup>& doorGroups,
                                    const GuestHourCounts& counts);

// Reads and writes (and opens) the file; a server that cannot be reached leaves it empty.
void WriteGuestStatisticsWith(ReportContext& context);

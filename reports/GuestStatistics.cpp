/*
 * Builds the per-day guest statistics CSV: the door groups and the grouped hourly counts are read
 * in one session, the counts are keyed by date text and door group id, and one block is written
 * for each day of the period, with a column per hour. A day's counts are found only when its
 * formatted date equals the server's DATE() text. The busy cursor and the session end before the
 * file is written and opened.
 */
#include "reports/GuestStatistics.h"

#include "common/CsvField.h"
#include "common/DateTime.h"
#include "platform/core/NumberText.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportFiles.h"
#include "reports/ReportPeriod.h"

#include <array>

namespace {

std::string HourHeadings(StatisticsHours hours) {
    std::string text;
    for (unsigned hour = hours.first; hour < hours.end; ++hour)
        text += std::to_string(hour) + "-" + std::to_string(hour + 1) + "h;";
    return text;
}

std::string DayBlock(const SYSTEMTIME& day, StatisticsHours hours,
                     const std::vector<StatisticsDoorGroup>& doorGroups, const GuestHourCounts& counts) {
    const std::string date = FormatDate(day);
    std::string text = date + " (" + HungarianWeekdayName(day.wDayOfWeek) + ");" + HourHeadings(hours) +
                       "Összesen;Első érkező;\r\n";
    // One total per hour column, at hour minus first; there are none when the hour range is empty.
    std::vector<std::uint64_t> columnTotals(hours.end > hours.first ? hours.end - hours.first : 0, 0);
    for (const StatisticsDoorGroup& group : doorGroups) {
        std::string line = CsvField(group.name) + ";";
        const auto dayGroup = counts.find({date, group.id});
        // A door group with no entries on the day gets no line. Counts under ids missing from the
        // door group list appear in no line and no total.
        if (dayGroup == counts.end())
            continue;
        std::uint64_t lineTotal = 0;
        for (unsigned hour = hours.first; hour < hours.end; ++hour) {
            const auto found = dayGroup->second.byHour.find(hour);
            const std::uint32_t count = found == dayGroup->second.byHour.end() ? 0 : found->second;
            line += count != 0 ? std::to_string(count) + ";" : ";";
            columnTotals[hour - hours.first] += count;
            lineTotal += count;
        }
        // Entries that lie only in hours outside the columns leave the line total at 0, and the
        // line is dropped.
        if (lineTotal == 0)
            continue;
        const std::string& firstTime = dayGroup->second.firstTime;
        text += line + std::to_string(lineTotal) + ";" +
                (firstTime.empty() ? "" : CsvField(firstTime) + ";") + "\r\n";
    }
    text += "Összesen;";
    std::uint64_t sum = 0;
    for (const std::uint64_t total : columnTotals) {
        text += std::to_string(total) + ";";
        sum += total;
    }
    // The grand total comes next, then an empty line before the next day.
    return text + std::to_string(sum) + ";\r\n\r\n";
}

std::vector<StatisticsDoorGroup> ReadDoorGroups(ISqlSession& slot) {
    std::vector<StatisticsDoorGroup> groups;
    for (const ResultRow& row : ReadRowsQuietly(slot, StatisticsDoorGroupsStatement()))
        groups.push_back({row.Unsigned(0), row.Text(1)});
    return groups;
}

} // namespace

StatisticsHours StatisticsHoursOf(const ReportPeriod& period) {
    const unsigned first = period.from.wHour;
    // From 08:00 to 17:30 gives hours 8 to 17 (end 18); a to moment of 17:00:00 gives end 17.
    // Clamping end to first gives an empty range rather than a wrapped one.
    const unsigned end = period.to.wHour + (period.to.wMinute != 0 || period.to.wSecond != 0 ? 1u : 0u);
    return {first, end > first ? end : first};
}

std::vector<SYSTEMTIME> StatisticsDaysOf(const ReportPeriod& period) {
    std::vector<SYSTEMTIME> days;
    // The moment keeps the from picker's time of day, so from 10:00 to 09:00 two days later gives
    // two days, not three. A zero-year moment ends the loop.
    for (SYSTEMTIME moment = period.from; moment.wYear != 0 && CompareDateTime(moment, period.to) <= 0;
         moment = AddOneDay(moment))
        days.push_back(ParseDateTime(FormatDate(moment)));
    return days;
}

const char* HungarianWeekdayName(unsigned dayOfWeek) {
    static constexpr std::array<const char*, 7> kNames = {"vasárnap",  "hétfő",  "kedd",   "szerda",
                                                          "csütörtök", "péntek", "szombat"};
    return kNames[dayOfWeek % 7];
}

std::string GuestHourCountsStatement(const ReportPeriod& period) {
    // Whole days are read whatever the pickers' hours are; the hours are cut only when the blocks
    // are written.
    return "SELECT DATE(`time`), `doorGroup`, HOUR(`time`), COUNT(*), MIN(TIME(`time`)) FROM `guests` WHERE "
           "`time`>='" +
           ReportDayStart(period.from) + "' AND `time`<='" + ReportDayEnd(period.to) +
           "' GROUP BY DATE(`time`), `doorGroup`, HOUR(`time`)";
}

std::string StatisticsDoorGroupsStatement() {
    return "SELECT `id`, `name` FROM `doorgroups` ORDER BY `id` ASC";
}

GuestHourCounts GuestHourCountsOf(const std::vector<std::vector<std::string>>& rows) {
    GuestHourCounts counts;
    for (const std::vector<std::string>& fields : rows) {
        const ResultRow row(fields);
        DayGroupCounts& dayGroup = counts[{row.Text(0), row.Unsigned(1)}];
        dayGroup.byHour[row.Unsigned(2)] = row.Unsigned(3);
        // The statement gives one row per date, group and hour, so each count is set once. The
        // first time is the smallest hourly minimum, compared as text.
        if (dayGroup.firstTime.empty() || row.Text(4) < dayGroup.firstTime)
            dayGroup.firstTime = row.Text(4);
    }
    return counts;
}

std::string GuestStatisticsDocument(const std::vector<SYSTEMTIME>& days, StatisticsHours hours,
                                    const std::vector<StatisticsDoorGroup>& doorGroups,
                                    const GuestHourCounts& counts) {
    std::string text;
    for (const SYSTEMTIME& day : days)
        text += DayBlock(day, hours, doorGroups, counts);
    return text;
}

void WriteGuestStatisticsWith(ReportContext& context) {
    std::string document;
    {
        ReportBusyCursor busy(context);
        SqlSessionCloser closer(context.mainSlot);
        if (context.mainSlot.Open() == ISqlSession::OpenResult::kOpen) {
            const std::vector<StatisticsDoorGroup> groups = ReadDoorGroups(context.mainSlot);
            std::vector<std::vector<std::string>> rows;
            for (const ResultRow& row :
                 ReadRowsQuietly(context.mainSlot, GuestHourCountsStatement(context.period)))
                rows.push_back(row.Fields());
            document =
                GuestStatisticsDocument(StatisticsDaysOf(context.period), StatisticsHoursOf(context.period),
                                        groups, GuestHourCountsOf(rows));
        }
    }
    WriteRootFileAndOpen(context,
                         PeriodCsvFileName("KorvantaGuestStatistics_", FormatDateTime(context.period.from),
                                           FormatDateTime(context.period.to)),
                         document);
}

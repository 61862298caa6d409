/*
 * Builds the vehicle traffic statistics page from the event list. ReadColumns lists one
 * all-traffic range followed by one single-door range per parking entrance. ReadStatisticsPage
 * runs a day-grouped count statement for each range, takes the days from the first column's rows
 * and fits every column's cells to those days through the traffic table functions.
 * VehicleStatisticsPage then lays the columns side by side, six table cells per column in every
 * row, with a totals row under them. All reading happens inside one hold of the main slot, which
 * is released before a notice is shown or the page is written and opened.
 */
#include "reports/VehicleStatistics.h"

#include "platform/core/NumberText.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportHtml.h"
#include "reports/ReportListParts.h"
#include "reports/WebReports.h"
#include "views/events/EventListStatements.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The event code the count statements select; no other event in the period is counted.
constexpr unsigned kVehiclePassageEvent = 24;
// Doors of this type are the parking entrances, and each becomes a column of its own.
constexpr unsigned kParkingEntranceType = 17;

// Each row maps by position onto date, count, the next day's weekday, the next day's day of month
// and the day's weekday, the column order the count statement selects.
std::vector<TrafficCountRow> ReadCounts(ISqlSession& slot, const std::string& statement) {
    std::vector<TrafficCountRow> rows;
    for (const ResultRow& row : ReadRowsQuietly(slot, statement))
        rows.push_back({row.Text(0), row.Signed(1), row.Signed(2), row.Signed(3), row.Signed(4)});
    return rows;
}

// The WHERE conditions of a count statement: the period from the start of its first day to the end
// of its last, the passage event and the column's inclusive door range. The alias is put before
// every column name, empty for the bare event list and "e." when the filter's joins are present.
std::string Conditions(const EntranceRange& range, const ReportPeriod& period, const char* alias) {
    const std::string column = alias;
    return column + "time>='" + ReportDayStart(period.from) + "' AND " + column + "time<='" +
           ReportDayEnd(period.to) + "' AND " + column + "event=" + std::to_string(kVehiclePassageEvent) +
           " AND " + column + "doorId>=" + std::to_string(range.doorFrom) + " AND " + column +
           "doorId<=" + std::to_string(range.doorTo);
}

// Weekly and monthly figures are bolded on the day that closes their week or month, so the
// finished totals stand out; the daily figure is always bold.
std::string Bold(bool bold, std::int32_t value) {
    return bold ? "<b>" + std::to_string(value) + "</b>" : std::to_string(value);
}

// Weekends (weekday 1 and 7, Sunday and Saturday as the count statement numbers them) are shaded.
// Each column gets six cells: a spacer, the daily count, a gap, the weekly total, a gap and the
// monthly total, matching the header's spacer plus five-cell title. The column's cells must have
// been built from this same days vector, since the cell is read by the day's index.
std::string DayRow(const std::vector<TrafficDay>& days, const std::vector<TrafficColumn>& columns,
                   std::size_t at) {
    const TrafficDay& day = days[at];
    std::string row = std::string("<tr") + (day.weekday == 1 || day.weekday == 7 ? " bgcolor=#d0d0e0" : "") +
                      "><td>" + HtmlText(day.date) + "</td>";
    for (const TrafficColumn& column : columns) {
        const TrafficCell& cell = column.cells[at];
        row += "<td></td><td align=right><b>" + std::to_string(cell.daily) +
               "</b></td><td></td><td align=right>" + Bold(day.endOfWeek, cell.weekly) +
               "</td><td></td><td align=right>" + Bold(day.endOfMonth, cell.monthly) + "</td>";
    }
    return row + "</tr>\n";
}

// Sums the daily counts in 64 bits, so the period total is not held to the 32-bit range of a
// single cell.
std::int64_t GrandTotal(const TrafficColumn& column) {
    std::int64_t total = 0;
    for (const TrafficCell& cell : column.cells)
        total += cell.daily;
    return total;
}

// The first column's total counts as 100 percent: with all traffic at 200 and an entrance at 50,
// the entrance shows 50 and 25.00%. The separator cells read blank, "=", "+", so the row reads as
// the total equalling the sum of the entrances. With no traffic at all every share is 0 instead of
// a division by zero.
std::string TotalsRow(const std::vector<TrafficColumn>& columns) {
    const std::int64_t all = columns.empty() ? 0 : GrandTotal(columns.front());
    std::string row = "\t<tr><td></td>";
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::int64_t total = GrandTotal(columns[c]);
        const double share = all == 0 ? 0.0 : static_cast<double>(total) * 100.0 / static_cast<double>(all);
        row += std::string("<td align=center valign=center>") +
               (c == 0   ? ""
                : c == 1 ? "="
                         : "+") +
               "</td><td colspan=5 align=center valign=top><b><big>" + std::to_string(total) +
               "</big></b><br>" + plat::FormatFixed(share, 2) + "%</td>";
    }
    return row + "</tr>\n";
}

// The all-traffic range comes first, and ReadStatisticsPage relies on that order to take the days
// from it. Each parking entrance adds a range whose first and last door are both its own id,
// titled by the door's name.
std::vector<EntranceRange> ReadColumns(ISqlSession& slot) {
    std::vector<EntranceRange> ranges{AllTrafficRange()};
    for (const ResultRow& row : ReadRowsQuietly(slot, ParkingEntrancesStatement()))
        ranges.push_back({row.Unsigned(0), row.Unsigned(0), row.Text(1)});
    return ranges;
}

// What the main slot gave; it is released before the operator is told anything or a file opens.
struct StatisticsReading {
    // The site has no parking entrances to count.
    bool noEntrances = false;
    // Nothing when the slot could not be opened (told).
    std::optional<std::string> page;
};

StatisticsReading ReadStatisticsPage(ReportContext& context) {
    SqlSessionCloser closer(context.mainSlot);
    if (!OpenMainSlot(context))
        return {};
    const std::vector<EntranceRange> ranges = ReadColumns(context.mainSlot);
    // Fewer than two ranges means only the all-traffic column exists, with no parking entrance;
    // this is reported as a notice instead of an empty page.
    if (ranges.size() < 2)
        return {true, std::nullopt};
    const ReportBusyCursor busy(context);
    std::vector<TrafficDay> days;
    std::vector<TrafficColumn> columns;
    for (const EntranceRange& range : ranges) {
        const std::vector<TrafficCountRow> counts =
            ReadCounts(context.mainSlot, TrafficCountStatement(range, context.period, context.filterSql,
                                                               context.user.languageTableName));
        // Only the first pass sets the days; each later column's counts are looked up by date
        // against them, so its cells line up row for row.
        if (columns.empty())
            days = TrafficDaysOf(counts);
        columns.push_back({range, TrafficCellsOf(days, CountsByDate(counts))});
    }
    return {false, VehicleStatisticsPage(days, columns, context.period, ReportLocalNow())};
}

} // namespace

EntranceRange AllTrafficRange() {
    return {130561, 130592, "Összes forgalom"};
}

std::string ParkingEntrancesStatement() {
    return "SELECT id, name FROM doors WHERE type=" + std::to_string(kParkingEntranceType);
}

// Both forms select the date, the count, the weekday and day of month of the following day, and
// the day's weekday. The following-day values let TrafficDaysOf tell when a day closes a week or a
// month. Without a list filter the event list is queried bare; with one, it is queried through the
// events view joins, with the filter appended after the conditions.
std::string TrafficCountStatement(const EntranceRange& range, const ReportPeriod& period,
                                  const std::string& filterSql, const std::string& languageTableName) {
    if (filterSql.empty())
        return "SELECT DATE(time) as d, COUNT(*), DAYOFWEEK(time + INTERVAL 1 DAY), DAYOFMONTH(time + "
               "INTERVAL 1 "
               "DAY), DAYOFWEEK(time) FROM `eventlist` WHERE " +
               Conditions(range, period, "") + " GROUP BY d ORDER BY d ASC";
    return "SELECT DATE(e.time) as d, COUNT(*), DAYOFWEEK(e.time + INTERVAL 1 DAY), DAYOFMONTH(e.time + "
           "INTERVAL "
           "1 DAY), DAYOFWEEK(e.time) " +
           BuildEventListJoins(languageTableName) + "WHERE " + Conditions(range, period, "e.") + " " +
           filterSql + "GROUP BY d ORDER BY d ASC";
}

// The title row gives each column a 32-pixel spacer and a five-cell title, and the label row gives
// each the same six cells with Napi, Heti and Havi. DayRow and TotalsRow must therefore keep to
// six cells per column.
std::string VehicleStatisticsPage(const std::vector<TrafficDay>& days,
                                  const std::vector<TrafficColumn>& columns, const ReportPeriod& period,
                                  const SYSTEMTIME& now) {
    std::string html = ListHtmlHead("Gépjármű forgalom statisztika") + "</head>\n<body>\n" +
                       QueryTimeLine(now) + "Lekérdezett időszak: " + DottedDate(period.from) + " - " +
                       DottedDate(period.to) + "<br><br>\n<table cellspacing=0>\n\t<tr><td></td>";
    for (const TrafficColumn& column : columns)
        html += "<td width=32></td><td colspan=5 align=center valign=top><b>" + HtmlText(column.range.name) +
                "</b></td>";
    html += "</tr>\n\t<tr><td><b>Dátum</b></td>";
    for (std::size_t c = 0; c < columns.size(); ++c)
        html +=
            "<td></td><td align=right><b>Napi</b></td><td width=8></td><td align=right><b>Heti</b></td><td "
            "width=8></td><td align=right><b>Havi</b></td>";
    html += "</tr>\n";
    for (std::size_t at = 0; at < days.size(); ++at)
        html += DayRow(days, columns, at);
    return html + TotalsRow(columns) + "</table>\n</body>\n</html>\n";
}

void WriteVehicleStatisticsWith(ReportContext& context, QWidget* parent) {
    // Nothing is read unless the events view check passes; the period and list filter used below
    // are taken from the context.
    if (!RequireEventsView(context, parent))
        return;
    const StatisticsReading reading = ReadStatisticsPage(context);
    if (reading.noEntrances)
        ShowReportNotice(parent, "A rendszer nem tartalmaz parkoló bejáratokat.");
    else if (reading.page)
        WriteListAndOpen(context, "KorvantaParkingStat.htm", *reading.page);
}

void RunVehicleStatisticsCommand(ReportContext& context, QWidget* parent) {
    // The local page is written only when OpenWebReport gives false, that is, with Ctrl held; a
    // web report that failed is not replaced by the local one.
    if (!OpenWebReport(context, kWebReportVehicleStatistics, GetReportTimeRangeQuery(context),
                       OwnReport::kWithCtrl))
        WriteVehicleStatisticsWith(context, parent);
}

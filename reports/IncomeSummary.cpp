/*
 * Turns the events view's rows into an HTML income summary. The list's mode is decided once, every
 * row is added to the door and door group tables, and both tables are rendered as nested group,
 * item and line rows. The incomes command builds it only when the web report is not opened.
 */
#include "reports/IncomeSummary.h"

#include "common/TextFormat.h"
#include "reports/PaymentNoteFields.h"
#include "reports/ReportContext.h"
#include "reports/ReportHtml.h"
#include "reports/ReportListParts.h"
#include "reports/WebReports.h"

#include <algorithm>

namespace {

unsigned EventOf(const IncomeListRow& row) {
    // The three digits after the opening bracket of "[067] ...".
    return ParseUnsignedAt(row.event, 1, 3);
}

std::string PayModeLabel(const std::string& note) {
    return note.find(kPayModeLabel) == std::string::npos ? std::string("[01] KESZPENZHUF")
                                                         : OpenNoteField(note, kPayModeLabel);
}

std::string CountCells(std::int64_t count, std::int64_t amount) {
    return "<td align=right>" + std::to_string(count) + " db</td><td align=right>" + std::to_string(amount) +
           "</td>";
}

std::string LineRow(const std::string& line) {
    std::string cells;
    std::size_t start = 0;
    // Splits at each tab, with the text after the last tab making the final cell; a line without
    // tabs is one cell.
    for (std::size_t tab = line.find('\t');; tab = line.find('\t', start)) {
        cells += "<td>" +
                 HtmlText(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)) +
                 "</td>";
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    // The four empty cells put the fields after the name, count and sum columns; "a\tb\t" gives
    // the cells "a", "b" and an empty one.
    return "\t<tr class=line><td></td><td></td><td></td><td></td>" + cells + "</tr>\n";
}

std::string TableOf(const std::string& title, const CIncomeItemTable& table) {
    std::string html = "<h3>" + HtmlText(title) + "</h3>\n<table cellspacing=0>\n";
    for (const CIncomeGroupTable& group : table.groups) {
        html += "\t<tr class=group><td colspan=2><b>" + HtmlText(group.name) + "</b></td>" +
                CountCells(group.count, group.amount) + "</tr>\n";
        for (const CIncomeItem& item : group.items) {
            html += "\t<tr class=item><td></td><td>" + HtmlText(item.name) + "</td>" +
                    CountCells(item.count, item.amount) + "</tr>\n";
            for (const std::string& line : item.lines)
                html += LineRow(line);
        }
    }
    html += "\t<tr class=total><td colspan=2><b>Összesen</b></td>" + CountCells(table.count, table.amount) +
            "</tr>\n</table>\n";
    // Rows counted as 0 because their amount could not be read are reported below the table, and
    // only when there are any.
    if (table.unreadable > 0)
        html += "<p>Olvashatatlan összegű sorok (0-val számolva): " + std::to_string(table.unreadable) +
                " db</p>\n";
    return html;
}

} // namespace

bool IsParkingIncomeList(const std::vector<IncomeListRow>& rows) {
    bool parking = false;
    for (const IncomeListRow& row : rows) {
        const unsigned event = EventOf(row);
        // Any guest or user payment rules out parking mode at once. Otherwise one parking payment
        // or free exit is enough, and an empty list is not parking.
        if (event == 23 || event == 67)
            return false;
        parking = parking || event == 58 || event == 25;
    }
    return parking;
}

IncomeSummary SummariseIncomes(const std::vector<IncomeListRow>& rows) {
    IncomeSummary summary;
    // Deciding the mode over the whole list first makes every row use the same mode.
    const bool parking = IsParkingIncomeList(rows);
    for (const IncomeListRow& row : rows)
        AggregateIncomeList(row, summary.byDoor, summary.byDoorGroup, parking, PayModeLabel(row.note));
    return summary;
}

std::string IncomeSummaryPage(const IncomeSummary& summary, const SYSTEMTIME& now) {
    return ListHtmlHead("Bevételek összesítője") +
           "<style>td { padding: 1px 6px; } .group td { border-top: 1px solid black; } .line td { color: "
           "#404040; font-size: smaller; }</style>\n</head>\n<body>\n" +
           QueryTimeLine(now) + TableOf("Ajtók szerint", summary.byDoor) +
           TableOf("Ajtócsoportok szerint", summary.byDoorGroup) + "</body>\n</html>\n";
}

void WriteIncomeSummaryWith(ReportContext& context, QWidget* parent,
                            const std::vector<std::vector<std::string>>& rows) {
    // Nothing is written unless the events view is shown.
    if (!RequireEventsView(context, parent))
        return;
    std::vector<IncomeListRow> listRows;
    listRows.reserve(rows.size());
    for (const std::vector<std::string>& cells : rows)
        listRows.push_back(IncomeListRowFromCells(cells));
    WriteListAndOpen(context, "KorvantaIncomes.htm",
                     IncomeSummaryPage(SummariseIncomes(listRows), ReportLocalNow()));
}

void RunIncomesCommand(ReportContext& context, QWidget* parent,
                       const std::vector<std::vector<std::string>>& rows) {
    // The local page is made only when OpenWebReport does not open the web report.
    if (!OpenWebReport(context, kWebReportIncomes, GetReportTimeRangeQuery(context), OwnReport::kWithCtrl))
        WriteIncomeSummaryWith(context, parent, rows);
}

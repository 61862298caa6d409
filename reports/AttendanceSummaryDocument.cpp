/*
 * Builds one worker's attendance summary as HTML and CSV side by side, so both forms get the same
 * cells. The constructor writes the page head and heading and calls AddHeader. AddDay is then
 * called once per day row and AddTotals once, and Html or Csv reads the result; Html also closes
 * the table and the page. Every row consults m_shown, so the optional columns sit in the same
 * positions in the header, every day line and the total line.
 */
#include "reports/AttendanceSummaryDocument.h"

#include "common/AbsenceCodes.h"
#include "common/CLanguageTable.h"
#include "common/CsvField.h"
#include "reports/ReportFormats.h"
#include "reports/ReportHtml.h"

namespace {

// Field indexes in a day statement row; fields 4 to 10 are reached through the entries of
// kSummaryOptionalColumns instead.
enum DayField { kDate = 0, kWeekend = 1, kArrival = 2, kDeparture = 3, kBalance = 4, kRecordType = 11 };

} // namespace

std::string SummaryWorker::Label() const {
    return name + " [" + FormatRecordId(id) + "]";
}

AttendanceSummaryDocument::AttendanceSummaryDocument(const CLanguageTable& texts,
                                                     const SummaryColumnsShown& shown, SummaryWorker worker,
                                                     std::string periodText)
    : m_texts(texts), m_shown(shown), m_worker(std::move(worker)), m_periodText(std::move(periodText)) {
    const std::string label = m_worker.Label();
    m_html = ReportHtmlHead(label + " (" + m_periodText + ")", kWorkerPageStyleSheet) + "<center><b><big>" +
             HtmlText(label);
    // The cost center goes only into the HTML heading, and only when it is not empty.
    if (!m_worker.costCenter.empty())
        m_html += " (" + HtmlText(m_texts.GetText("report_5_costCenter")) + ": " +
                  HtmlText(m_worker.costCenter) + ")";
    m_html += "</big></b><br><br><table cellspacing=0 cellpadding=0>";
    AddHeader();
}

void AttendanceSummaryDocument::AddHeader() {
    std::vector<std::string> captions = {m_texts.GetText("report_5_worker"), m_texts.GetText("report_5_date"),
                                         m_texts.GetText("report_5_dutyOn"),
                                         m_texts.GetText("report_5_dutyOff")};
    // rightAligned runs parallel to captions, one flag per cell; times and durations are right
    // aligned.
    std::vector<bool> rightAligned = {false, false, true, true};
    for (std::size_t index = 0; index < kSummaryOptionalColumns.size(); ++index) {
        if (!m_shown[index])
            continue;
        captions.push_back(m_texts.GetText(kSummaryOptionalColumns[index].headerKey));
        rightAligned.push_back(true);
    }
    captions.push_back(m_texts.GetText("report_5_recordType"));
    rightAligned.push_back(false);

    m_html += "<tr>";
    for (std::size_t index = 0; index < captions.size(); ++index)
        m_html += std::string(rightAligned[index] ? "<td align=right><b>" : "<td><b>") +
                  HtmlText(captions[index]) + "</b></td>";
    m_html += "</tr>";
    // Every CSV caption ends with ';', the last one included.
    for (const std::string& caption : captions)
        m_csv += CsvField(caption) + ";";
    m_csv += "\r\n";
}

// rightAligned must be at least as long as cells. The caller writes the row's opening tag itself
// so it can add shading and colour; this closes the row.
void AttendanceSummaryDocument::AddCells(const std::vector<std::string>& cells,
                                         const std::vector<bool>& rightAligned) {
    for (std::size_t index = 0; index < cells.size(); ++index) {
        m_html +=
            std::string(rightAligned[index] ? "<td align=right>" : "<td>") + HtmlText(cells[index]) + "</td>";
        m_csv += CsvField(cells[index]) + ";";
    }
    m_html += "</tr>";
    m_csv += "\r\n";
}

void AttendanceSummaryDocument::AddDay(const ResultRow& day) {
    m_html += "<tr";
    // Field 1 is 1 for Saturdays and Sundays, which get a grey background; a negative balance
    // turns the whole line red.
    if (day.Signed(kWeekend) == 1)
        m_html += " bgcolor=#e0e0e0";
    if (day.Signed(kBalance) < 0)
        m_html += " style='color:red;'";
    m_html += ">";

    std::vector<std::string> cells = {m_worker.Label(), day.Text(kDate),
                                      FormatStampMinutes(day.Signed(kArrival)),
                                      FormatStampMinutes(day.Signed(kDeparture))};
    std::vector<bool> rightAligned = {false, false, true, true};
    for (std::size_t index = 0; index < kSummaryOptionalColumns.size(); ++index) {
        if (!m_shown[index])
            continue;
        cells.push_back(FormatSignedMinutes(day.Signed(kSummaryOptionalColumns[index].dayField)));
        rightAligned.push_back(true);
    }
    cells.push_back(GetWorktimeRecordTypeName(day.Signed(kRecordType)));
    rightAligned.push_back(false);
    AddCells(cells, rightAligned);
}

void AttendanceSummaryDocument::AddTotals(const ResultRow& totals) {
    const std::string label = m_worker.Label();
    m_html += "<tr><td>" + HtmlText(label) + "</td><td>" + HtmlText(m_periodText) + "</td><td></td><td></td>";
    // The label, the period and two empty cells line up with the worker, date, duty on and duty
    // off captions; the extra ';' at the end of the line fills the record type cell.
    m_csv += CsvField(label) + ";" + m_periodText + ";;;";
    for (std::size_t index = 0; index < kSummaryOptionalColumns.size(); ++index) {
        if (!m_shown[index])
            continue;
        // The total statement holds the seven sums in report order, so a sum is read at the
        // entry's index, not at its day field: the balance sum is field 0, while the day balance
        // is field 4.
        const std::string sum = FormatSignedMinutes(totals.Signed(static_cast<int>(index)));
        m_html += "<td align=right><b><big>" + sum + "</big></b></td>";
        m_csv += sum + ";";
    }
    m_html += "<td></td></tr>";
    m_csv += ";\r\n";
}

std::string AttendanceSummaryDocument::Html() const {
    return m_html + "</table></center>" + kReportHtmlEnd;
}

std::string AttendanceSummaryDocument::Csv() const {
    return m_csv;
}

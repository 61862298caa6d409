/*
 * Builds one worker's attendance sheet as an HTML table, row by row into m_html. The constructor
 * adds the heading, the worker's data and the column header; the caller then adds each day row and
 * the totals, and Finish adds the note and signature lines and closes the table. The column count
 * is 10, or 9 without the modifying-user column, and the day, total and signature rows fill
 * exactly that many columns. AttendanceRegisterDocument wraps one or many finished sheets in a
 * page head with the style sheet, whose print rule starts each sheet on a new page.
 */
#include "reports/AttendanceRegisterSheet.h"

#include "common/AbsenceCodes.h"
#include "reports/ReportFormats.h"
#include "reports/ReportHtml.h"

#include <array>

namespace {

// Every sheet prints on a page of its own.
constexpr const char* kStyleSheet =
    "body { font-family: Arial; font-size: 9pt; margin-top: 0; margin-bottom: 0; } "
    "table { border-collapse: collapse; } "
    "td { border: 1px solid black; padding: 2px 8px 2px 8px; font-family: Arial; font-size: 9pt; "
    "mso-number-format:\"\\@\"; } "
    "td.noborder { border: none; padding: 2px 8px 2px 8px; font-family: Arial; font-size: 9pt; } "
    "@media print { table.attendance { page-break-after: always; } }";

// The heading and the worker's data span ten columns also when the sheet has nine.
constexpr int kHeadingColumns = 10;

constexpr const char* kSignatureDots = "............................................................";

// Indexed by the day statement's dayofweek minus one, so 1 gives Sunday.
const std::array<const char*, 7> kWeekdays = {"Vasárnap",  "Hétfő",  "Kedd",   "Szerda",
                                              "Csütörtök", "Péntek", "Szombat"};

// Column positions in a day statement row, in the order of its select list.
enum DayField {
    kDate = 0,
    kDayOfWeek = 1,
    kArrival = 2,
    kDeparture = 3,
    kBreak = 4,
    kScheduled = 5,
    kWorked = 6,
    kBalance = 7,
    kRecordType = 8,
    kModifiedBy = 9,
    kModifierName = 10,
};

// Span(2) gives " colspan=2".
std::string Span(int columns) {
    return " colspan=" + std::to_string(columns);
}

// `width` is raw attribute text such as " width=10%", and the label is written unescaped.
std::string LabelCell(const char* label, const char* width = "") {
    return std::string("<td class=noborder align=right") + width + "><b>" + label + "</b></td>";
}

// The value is escaped; `span` is raw attribute text from Span.
std::string ValueCell(const std::string& value, const std::string& span = {}) {
    return "<td class=noborder" + span + ">" + HtmlText(value) + "</td>";
}

std::string DurationCell(std::int32_t minutes) {
    return "<td align=right>" + FormatSignedMinutes(minutes) + "</td>";
}

std::string TotalCell(std::int32_t minutes) {
    return "<td align=right><b><big>" + FormatSignedMinutes(minutes) + "</big></b></td>";
}

} // namespace

// With id 42, name N and no identifier, the title is "N [42]"; with identifier X, it is "N (X)
// [42]".
std::string RegisterWorker::SheetTitle() const {
    const std::string idText = "[" + std::to_string(id) + "]";
    return identifier.empty() ? name + " " + idText : name + " (" + identifier + ") " + idText;
}

AttendanceRegisterSheet::AttendanceRegisterSheet(const RegisterSettings& settings,
                                                 const RegisterWorker& worker, const std::string& periodText)
    : m_settings(settings) {
    m_html = "<table class=attendance align=center cellspacing=0 cellpadding=0>";
    AddHeading(worker, periodText);
    AddWorkerData(worker);
    AddColumnHeader();
}

void AttendanceRegisterSheet::AddHeading(const RegisterWorker& worker, const std::string& periodText) {
    m_html += "<tr><td class=noborder" + Span(kHeadingColumns) + " align=center><hr><b><big>";
    // The server name prefixes the title only when it is set.
    if (!worker.serverName.empty())
        m_html += HtmlText(worker.serverName) + " - ";
    m_html += "Jelenléti ív</big></b><br>" + HtmlText(periodText) + "<hr></td></tr>";
}

void AttendanceRegisterSheet::AddWorkerData(const RegisterWorker& worker) {
    // The worker's data sit in a nested table inside a single cell spanning ten columns.
    m_html += "<tr><td class=noborder" + Span(kHeadingColumns) +
              "><table class=noborder width=100% cellspacing=0 cellpadding=0>";
    m_html += "<tr>" + LabelCell("Név:", " width=10%") +
              ValueCell("[" + std::to_string(worker.id) + "] " + worker.name, Span(2)) + "</tr>";
    m_html += "<tr>" + LabelCell("Azonosító:") + ValueCell(worker.identifier) +
              LabelCell("Állomámnycsoport:", " width=10%") + ValueCell(worker.department) + "</tr>";
    m_html += "<tr>" + LabelCell("Munkacsoport:") + ValueCell(worker.workGroup) + LabelCell("Költséghely:") +
              ValueCell(worker.costCenter) + "</tr>";
    m_html += "</table><br></td></tr>";
}

void AttendanceRegisterSheet::AddColumnHeader() {
    m_html += "<tr>";
    const auto header = [this](const char* text, const std::string& span = {}) {
        m_html += "<td" + span + " align=center valign=middle><b>" + text + "</b></td>";
    };
    // The date header spans the date and weekday columns, so with the seven headers below the
    // sheet has nine columns, or ten with Módosította, as ColumnCount says.
    header("Dátum", Span(2));
    for (const char* text : {"Érkezés", "Távozás", "Munkaközi<br>szünet hossza", "Munkaidő",
                             "Ledolgozott<br>idő", "Balansz", "Időadat típusa"})
        header(text);
    if (!m_settings.withoutModifiedBy)
        header("Módosította");
    m_html += "</tr>";
}

void AttendanceRegisterSheet::AddDay(const ResultRow& day) {
    const std::int32_t dayOfWeek = day.Signed(kDayOfWeek);
    m_html += "<tr";
    // Days 1 and 7 (Sunday and Saturday) are greyed, and a negative worked time turns the whole
    // row red.
    if (dayOfWeek == 1 || dayOfWeek == 7)
        m_html += " bgcolor=#e0e0e0";
    if (day.Signed(kWorked) < 0)
        m_html += " style='color:red;'";
    m_html += "><td nowrap>" + HtmlText(day.Text(kDate)) + "</td><td>";
    // Outside 1..7 the weekday cell stays empty, which keeps the row's column count.
    if (dayOfWeek >= 1 && dayOfWeek <= 7)
        m_html += kWeekdays[static_cast<std::size_t>(dayOfWeek - 1)];
    m_html += "</td><td align=right>" + FormatStampMinutes(day.Signed(kArrival)) + "</td><td align=right>" +
              FormatStampMinutes(day.Signed(kDeparture)) + "</td>" + DurationCell(day.Signed(kBreak)) +
              DurationCell(day.Signed(kScheduled)) + DurationCell(day.Signed(kWorked)) +
              DurationCell(day.Signed(kBalance)) + "<td>" +
              HtmlText(GetWorktimeRecordTypeName(day.Signed(kRecordType))) + "</td>";
    if (!m_settings.withoutModifiedBy) {
        const std::uint32_t modifiedBy = day.Unsigned(kModifiedBy);
        m_html += "<td>";
        // A modifiedBy of 0 leaves the cell empty.
        if (modifiedBy != 0)
            m_html += HtmlText("[" + std::to_string(modifiedBy) + "] " + day.Text(kModifierName));
        m_html += "</td>";
    }
    m_html += "</tr>";
}

void AttendanceRegisterSheet::AddTotals(const ResultRow& totals) {
    // Three empty cells follow the label, under weekday, arrival and departure, so the four totals
    // sit under break, scheduled, worked and balance. One empty cell then follows under the record
    // type.
    m_html += "<tr><td>Összesen:</td><td></td><td></td><td></td>" + TotalCell(totals.Signed(0)) +
              TotalCell(totals.Signed(1)) + TotalCell(totals.Signed(2)) + TotalCell(totals.Signed(3)) +
              "<td></td>";
    if (!m_settings.withoutModifiedBy)
        m_html += "<td></td>";
    m_html += "</tr>";
}

void AttendanceRegisterSheet::AddSignatures() {
    const std::string spacer = "<tr><td class=noborder" + Span(ColumnCount()) + "><br></td></tr>";
    m_html += spacer + spacer + "<tr>";
    const auto signature = [this](int columns, const char* caption) {
        m_html += "<td class=noborder" + Span(columns) + " align=center>" + kSignatureDots + "<br>" +
                  caption + "</td>";
    };
    if (m_settings.chiefSignature) {
        // The cells add up to ColumnCount: 4 + 3 + 1 + 2 with 10 columns, and 3 + 3 + 1 + 2 with 9
        // columns.
        m_html += "<td class=noborder" + Span(ColumnCount() - 6) + " align=right></td>";
        signature(3, "Dolgozó aláírása");
        m_html += "<td class=noborder></td>";
        signature(2, "Vezető aláírása");
    } else {
        // Here the blank cell takes all but the two signature columns.
        m_html += "<td class=noborder" + Span(ColumnCount() - 2) + " align=right></td>";
        signature(2, "Dolgozó aláírása");
    }
    m_html += "</tr>";
}

std::string AttendanceRegisterSheet::Finish() {
    // The note is the site's own setting, written by its administrator, and may hold markup (a line
    // break, a bold word): it goes into the sheet as it stands.
    if (!m_settings.customNote.empty())
        m_html +=
            "<tr><td class=noborder" + Span(ColumnCount()) + "><br>" + m_settings.customNote + "</td></tr>";
    // Finish appends to m_html, so it follows the last AddDay and AddTotals.
    AddSignatures();
    m_html += "</table>";
    return m_html;
}

std::string AttendanceRegisterDocument(const std::string& title, const std::string& sheets) {
    return ReportHtmlHead(title, kStyleSheet) + sheets + kReportHtmlEnd;
}

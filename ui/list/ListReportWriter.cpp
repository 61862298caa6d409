/*
 * Writes a list's contents as an HTML or CSV report. Both formats are first built as UTF-8 text
 * from a table of column captions and row cells, then EncodeReport converts the result to
 * Windows-1250 bytes. The HTML escapes every cell and stripes odd rows, while the CSV ends every
 * field with a semicolon. ReportFileFor adds the chosen format's extension when the typed file
 * name has none.
 */
#include "ui/list/ListReportWriter.h"

#include "common/CsvField.h"
#include "common/MarkupText.h"
#include "platform/core/Cp1250.h"

// Description and pattern alternate, separated by "|", and a doubled "|" ends the list.
const char* const kReportFileFilters = "HTML fájlok (*.htm)|*.htm|CSV fájlok (*.csv)|*.csv||";

namespace {

// Parts of the page are separated by an empty line with CRLF line ends.
constexpr const char* kBlankLine = "\r\n\r\n";

// The sheet keeps cells on one line and makes spreadsheet programs take every cell as text
// (mso-number-format "\@"), so that ids keep their leading zeros.
constexpr const char* kStyle = "<style>\r\n"
                               "table {\r\n"
                               "  border-collapse: collapse;\r\n"
                               "}\r\n"
                               "\r\n"
                               "td {\r\n"
                               "  font-family: arial, helvetica, sans-serif;\r\n"
                               "  font-size: 10pt;\r\n"
                               "  border: 1px solid black;\r\n"
                               "  padding-left: 4px;\r\n"
                               "  padding-right: 4px;\r\n"
                               "  white-space: nowrap;\r\n"
                               "  mso-number-format: \"\\@\";\r\n"
                               "}\r\n"
                               "\r\n"
                               ".title {\r\n"
                               "  background-color: #3366ff;\r\n"
                               "  color: white;\r\n"
                               "  font-weight: bold;\r\n"
                               "}\r\n"
                               "\r\n"
                               ".oddrow {\r\n"
                               "  background-color: #dddddd;\r\n"
                               "}\r\n"
                               "</style>";

// Left is the default alignment, so it adds no attribute.
const char* AlignAttribute(ColumnAlign align) {
    switch (align) {
    case ColumnAlign::Right:
        return " align=right";
    case ColumnAlign::Center:
        return " align=center";
    case ColumnAlign::Left:
        break;
    }
    return "";
}

void AppendHtmlCells(std::string& html, const std::vector<ReportColumn>& columns,
                     const std::vector<std::string>& cells) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
        // A row shorter than the column list gets empty cells, and cells beyond the last column
        // are dropped. Every HTML row therefore has exactly one cell per column.
        const std::string_view cell =
            column < cells.size() ? std::string_view(cells[column]) : std::string_view();
        html +=
            std::string("<td") + AlignAttribute(columns[column].align) + ">" + EscapeHtmlText(cell) + "</td>";
    }
}

void AppendCsvCells(std::string& csv, const std::vector<std::string>& cells, std::size_t columnCount) {
    for (std::size_t column = 0; column < columnCount; ++column)
        csv += CsvField(column < cells.size() ? std::string_view(cells[column]) : std::string_view()) + ";";
    csv += "\r\n";
}

} // namespace

std::string EscapeHtmlText(std::string_view text) {
    return EscapeMarkupText(text, false);
}

std::string FormatHtmlReport(const ReportTable& table) {
    std::string html;
    html += std::string("<html>") + kBlankLine;
    html += std::string("<head>") + kBlankLine;
    // The bytes are Windows-1250, and the page says so: its quotation marks and dashes are not in
    // ISO-8859-2.
    html += std::string("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">") +
            kBlankLine;
    html += "<title>" + EscapeHtmlText(table.title) + "</title>" + kBlankLine;
    html += std::string(kStyle) + kBlankLine;
    html += std::string("</head>") + kBlankLine;
    html += std::string("<body>") + kBlankLine;
    // Captions come first in a title-class row, escaped and aligned exactly like data cells.
    html += "<table align=center cellspacing=0 cellpadding=2>\r\n";

    html += "<tr class=title>\r\n";
    std::vector<std::string> captions;
    for (const ReportColumn& column : table.columns)
        captions.push_back(column.caption);
    AppendHtmlCells(html, table.columns, captions);
    html += "</tr>\r\n";

    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        // Rows 1, 3, 5 and so on get the oddrow class with its grey background; row 0 stays plain.
        html += row % 2 == 1 ? "<tr class=oddrow>\r\n" : "<tr>\r\n";
        AppendHtmlCells(html, table.columns, table.rows[row]);
        html += "</tr>\r\n";
    }
    html += "</table>\r\n\r\n</body>\r\n\r\n</html>\r\n";
    return html;
}

std::string FormatCsvReport(const ReportTable& table) {
    std::string csv;
    std::vector<std::string> captions;
    for (const ReportColumn& column : table.columns)
        captions.push_back(column.caption);
    // The caption line comes first and is padded or cut to the column count, like every row.
    AppendCsvCells(csv, captions, table.columns.size());
    for (const std::vector<std::string>& cells : table.rows)
        AppendCsvCells(csv, cells, table.columns.size());
    return csv;
}

std::string EncodeReport(const ReportTable& table, ReportFormat format) {
    // Any format other than Csv produces HTML.
    return plat::Utf8ToCp1250(format == ReportFormat::Csv ? FormatCsvReport(table) : FormatHtmlReport(table));
}

ReportFilePath ReportFileFor(const std::string& typedPath, ReportFormat format) {
    // Only the part after the last "/" is checked, so a dot in a directory name does not count as
    // an extension. "out/report" becomes "out/report.htm" for HTML, while "report.v2" stays as
    // typed.
    const std::size_t nameStart = typedPath.find_last_of('/');
    const std::string_view name =
        std::string_view(typedPath).substr(nameStart == std::string::npos ? 0 : nameStart + 1);
    if (name.find('.') != std::string_view::npos)
        return {typedPath, false};
    // The flag reports that an extension was added to the path as typed.
    return {typedPath + (format == ReportFormat::Csv ? ".csv" : ".htm"), true};
}

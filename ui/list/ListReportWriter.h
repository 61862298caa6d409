#pragma once

#include "ui/list/CListColumns.h"

#include <string>
#include <string_view>
#include <vector>

// The report a list saves of its rows: an HTML page with one table, or a semicolon-separated file.
// Both are written in Windows-1250 with CR LF line ends.

enum class ReportFormat { Html = 1, Csv = 2 }; // as the save dialog's filters count them

struct ReportColumn {
    std::string caption;
    ColumnAlign align = ColumnAlign::Left;
};

// What the report shows: the columns in display order, each row's cells as the list shows them.
struct ReportTable {
    std::string title;
    std::vector<ReportColumn> columns;
    std::vector<std::vector<std::string>> rows;
};

// The whole file, as text (UTF-8) and as the bytes written (Windows-1250).
std::string FormatHtmlReport(const ReportTable& table);
std::string FormatCsvReport(const ReportTable& table);
std::string EncodeReport(const ReportTable& table, ReportFormat format);

// Cell text as HTML element content: &, < and > escaped.
std::string EscapeHtmlText(std::string_view text);

// The save dialog's filter list and the file name rule: a typed name without an extension gets the
// chosen format's; a name with any extension is used as typed.
extern const char* const kReportFileFilters;
struct ReportFilePath {
    std::string path;
    bool extensionAdded = false;
};
ReportFilePath ReportFileFor(const std::string& typedPath, ReportFormat format);

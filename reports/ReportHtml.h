#pragma once

#include <string>
#include <string_view>

// The frame of a report's HTML document: "<html><head>", the character set of report files, the
// title (escaped), the inline style sheet, "</head><body>"; and its end.
std::string ReportHtmlHead(std::string_view title, std::string_view styleSheet);
inline constexpr const char* kReportHtmlEnd = "</body></html>";

// The style sheet of the pages per worker: every cell stays text when a spreadsheet program opens the
// page (mso-number-format "\@").
inline constexpr const char* kWorkerPageStyleSheet =
    "body { font-family: Arial; font-size: 10pt; } "
    "table { border-collapse: collapse; } "
    "td { border: 1px solid black; padding: 2px 8px 2px 8px; font-family: Arial; font-size: 10pt; "
    "mso-number-format:\"\\@\"; }";

// A text from data as HTML element content ('&', '<', '>' escaped).
std::string HtmlText(std::string_view text);

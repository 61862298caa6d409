#pragma once

#include <string>
#include <string_view>

// The frame of a report's HTML document: "<html><head>", the character set of report files, the
// title (escaped), the inline style sheet, "</head><body>"; and its end.
std::string ReportHtmlHead(std::string_view title, std::string_view styleSheet);
inline constexpr const char* kReportHtmlEnd = "</body></html>";

// A text from data as HTML element content ('&', '<', '>' escaped).
std::string HtmlText(std::string_view text);

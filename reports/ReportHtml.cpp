/*
 * Builds the opening HTML of a report around the shared charset declaration. Only the title is
 * escaped; the style sheet goes in as given.
 */
#include "reports/ReportHtml.h"

#include "reports/ReportFiles.h"
#include "ui/list/ListReportWriter.h"

std::string ReportHtmlHead(std::string_view title, std::string_view styleSheet) {
    return std::string("<html><head>") + kReportCharsetMeta + "<title>" + HtmlText(title) +
           "</title><style>" + std::string(styleSheet) + "</style></head><body>";
}

std::string HtmlText(std::string_view text) {
    return EscapeHtmlText(text);
}

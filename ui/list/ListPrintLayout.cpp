/*
 * Lays out a list for printing. Columns with a positive width share the printable width in
 * proportion to their list widths. The font size in points becomes pixel heights through the
 * page's pixels per millimetre. The line count per page then gives rows per page and the page
 * count, and two helpers format the footer's page number and time of printing.
 */
#include "ui/list/ListPrintLayout.h"

#include <algorithm>
#include <cstdio>

namespace {
// A point is 1/72 inch.
constexpr double kMillimetresPerPoint = 0.35277778;
constexpr double kRuleMillimetres = 0.17638889; // half a point
} // namespace

std::optional<ListPrintLayout> ComputeListPrintLayout(const PrintPageMetrics& page, int fontSizePoints,
                                                      const std::vector<int>& columnWidths, int rowCount) {
    ListPrintLayout layout;
    long long totalWidth = 0;
    // Columns of width 0 or less are left out of both the printed columns and the total.
    for (std::size_t index = 0; index < columnWidths.size(); ++index) {
        if (columnWidths[index] > 0) {
            layout.columns.push_back(static_cast<int>(index));
            totalWidth += columnWidths[index];
        }
    }
    // Nothing to share the page among: there is nothing to print (and nothing to divide by).
    if (totalWidth == 0)
        return std::nullopt;

    int left = 0;
    for (int index : layout.columns) {
        // The product is computed in long long so that it cannot overflow. Example: widths {100,
        // 0, 300} on a 2000-px page give a total of 400. Column 0 gets 500 px at left 0, and
        // column 2 gets 1500 px at left 500. Rounding down can leave a few pixels unused on the
        // right.
        const int width = static_cast<int>(columnWidths[static_cast<std::size_t>(index)] *
                                           static_cast<long long>(page.width) / totalWidth);
        layout.columnLeft.push_back(left);
        layout.columnWidth.push_back(width);
        left += width;
    }

    layout.fontHeight =
        std::max(1, static_cast<int>(fontSizePoints * kMillimetresPerPoint * page.pixelsPerMmY));
    layout.lineHeight = std::max(1, static_cast<int>(layout.fontHeight * 1.25));
    layout.ruleHeight = std::max(1, static_cast<int>(kRuleMillimetres * page.pixelsPerMmY));
    layout.cellInset = static_cast<int>(page.pixelsPerMmX);
    // Three lines are kept back for the footer, and one of the rest holds the captions. Example:
    // 3000 px / 103 = 29 lines, minus 3 is 26, leaving 25 rows; 60 rows then need 3 pages.
    layout.linesPerPage = page.height / layout.lineHeight - 3;
    // A font too large for the page still prints one row a page rather than none.
    layout.rowsPerPage = std::max(1, layout.linesPerPage - 1);
    // No rows still give one page, so the captions and footer are printed.
    layout.pageCount = std::max(1, (rowCount + layout.rowsPerPage - 1) / layout.rowsPerPage);
    return layout;
}

std::string PrintPageNumberText(int page, int pageCount) {
    return std::to_string(page) + " / " + std::to_string(pageCount);
}

std::string PrintTimeText(const SYSTEMTIME& time) {
    char text[64];
    // Year, month and day followed by the time; month, day, minute and second are padded to two
    // digits, hour and year are not.
    std::snprintf(text, sizeof text, "%u.%02u.%02u. %u:%02u:%02u", unsigned{time.wYear},
                  unsigned{time.wMonth}, unsigned{time.wDay}, unsigned{time.wHour}, unsigned{time.wMinute},
                  unsigned{time.wSecond});
    return text;
}

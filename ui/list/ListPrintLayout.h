#pragma once

#include "common/SystemTime.h"

#include <optional>
#include <string>
#include <vector>

// The page geometry of a printed list: every page has the captions on line 0 and rows on the lines
// after it, with a footer (title, page number, time of printing) below; the columns share the
// printable width in proportion to their widths in the list.
struct ListPrintLayout {
    int fontHeight = 0; // pixels
    int lineHeight = 0;
    int ruleHeight = 0;
    int cellInset = 0;
    int linesPerPage = 0; // the footer starts two lines below them
    int rowsPerPage = 0;
    int pageCount = 0;
    std::vector<int> columns; // column indexes printed, in index order
    std::vector<int> columnLeft;
    std::vector<int> columnWidth;
};

struct PrintPageMetrics {
    int width = 0; // printable pixels
    int height = 0;
    double pixelsPerMmX = 0;
    double pixelsPerMmY = 0;
};

// None when no column has a width to print.
std::optional<ListPrintLayout> ComputeListPrintLayout(const PrintPageMetrics& page, int fontSizePoints,
                                                      const std::vector<int>& columnWidths, int rowCount);

std::string PrintPageNumberText(int page, int pageCount);
std::string PrintTimeText(const SYSTEMTIME& time);

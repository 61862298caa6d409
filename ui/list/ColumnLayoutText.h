#pragma once

#include <string>
#include <vector>

// The column settings a view keeps per operator: "%d;" per column width in column index order (0 for
// a hidden column), and "%d;" per display position for the column order.
std::string FormatColumnWidths(const std::vector<int>& widths);
std::string FormatColumnOrder(const std::vector<int>& order);

// An order is usable when it names every column of the list exactly once.
bool IsCompleteColumnOrder(const std::vector<int>& order, int columnCount);

/*
 * Turns column widths and display orders into the "%d;" text a view stores, and checks that an
 * order read back names each of the list's columns once.
 */
#include "ui/list/ColumnLayoutText.h"

namespace {

// Every value, the last one too, is followed by ";": {80, 0, 120} gives "80;0;120;", and an empty
// vector gives "".
std::string JoinWithSemicolons(const std::vector<int>& values) {
    std::string text;
    for (int value : values)
        text += std::to_string(value) + ";";
    return text;
}

} // namespace

std::string FormatColumnWidths(const std::vector<int>& widths) {
    return JoinWithSemicolons(widths);
}

std::string FormatColumnOrder(const std::vector<int>& order) {
    return JoinWithSemicolons(order);
}

bool IsCompleteColumnOrder(const std::vector<int>& order, int columnCount) {
    if (static_cast<int>(order.size()) != columnCount)
        return false;
    // Each index met is flagged here, so a repeat fails: {0, 2, 2} for three columns is rejected.
    std::vector<bool> seen(order.size(), false);
    for (int index : order) {
        if (index < 0 || index >= columnCount || seen[static_cast<std::size_t>(index)])
            return false;
        seen[static_cast<std::size_t>(index)] = true;
    }
    return true;
}

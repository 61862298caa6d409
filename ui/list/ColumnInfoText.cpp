/*
 * Builds the developer texts about a list's columns. An id's name falls back to the id in decimal,
 * and a caption puts the column index in front of that name. The info lines join one caption per
 * column, and the two question texts wrap these results for a prompt that offers a clipboard copy.
 */
#include "ui/list/ColumnInfoText.h"

std::string ColumnIdName(int columnId, const ColumnNameCallback& callback) {
    // A missing callback is handled like an empty answer, so both cases end in the decimal id: id
    // 7 at index 3 then gives the caption "3: 7".
    std::string name = callback ? callback(columnId) : std::string();
    return name.empty() ? std::to_string(columnId) : name;
}

std::string ColumnIdCaption(int columnIndex, int columnId, const ColumnNameCallback& callback) {
    return std::to_string(columnIndex) + ": " + ColumnIdName(columnId, callback);
}

std::string ColumnInfoLines(const std::vector<int>& columnIds, const ColumnNameCallback& callback) {
    std::string lines;
    for (std::size_t index = 0; index < columnIds.size(); ++index)
        lines += ColumnIdCaption(static_cast<int>(index), columnIds[index], callback) + "\n";
    return lines;
}

std::string ColumnInfoQuestion(const std::string& lines) {
    return lines + "\nDo you want to copy column info to the clipboard?";
}

std::string HeaderItemInfoQuestion(const std::string& caption, int columnIndex, const std::string& idName,
                                   int width) {
    return "Title:\t\t" + caption + "\nColumn index:\t" + std::to_string(columnIndex) + "\nColumn ID:\t" +
           idName + "\nWidth:\t\t" + std::to_string(width) +
           "\n\nDo you want to copy Column ID to the clipboard?";
}

/*
 * Builds view columns either from a language key with an optional prefix and suffix or from a
 * literal caption, turns a column into its header text, and finds a mapped row's cell by column
 * id.
 */
#include "views/frame/ViewColumn.h"

#include "common/CLanguageTable.h"

ViewColumn ViewColumn::Keyed(int columnId, std::string key, int defaultWidth, std::string prefix,
                             std::string suffix) {
    ViewColumn column;
    column.columnId = columnId;
    // For a keyed column the caption field holds the key, which is only resolved when
    // ColumnCaption is called.
    column.caption = std::move(key);
    column.defaultWidth = defaultWidth;
    column.captionPrefix = std::move(prefix);
    column.captionSuffix = std::move(suffix);
    return column;
}

ViewColumn ViewColumn::Literal(int columnId, std::string caption, int defaultWidth, ColumnAlign align) {
    ViewColumn column;
    column.columnId = columnId;
    column.caption = std::move(caption);
    column.defaultWidth = defaultWidth;
    column.align = align;
    column.literalCaption = true;
    return column;
}

std::string ColumnCaption(const ViewColumn& column) {
    if (column.literalCaption)
        return column.captionPrefix + column.caption + column.captionSuffix;
    return g_languageTable.GetText(column.caption, column.captionPrefix, column.captionSuffix);
}

const std::string* MappedRow::Find(int columnId) const {
    // Searches in the order the cells were set, so if a column was set twice, the first text is
    // returned.
    for (const auto& [id, text] : cells) {
        if (id == columnId)
            return &text;
    }
    return nullptr;
}

#pragma once

#include "ui/list/CListColumns.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One column of a view as its definition gives it: the column id, the caption (a language key with
// an optional prefix and suffix, or a literal text), the default width and the alignment.
struct ViewColumn {
    int columnId = -1;
    std::string caption;
    int defaultWidth = 100;
    ColumnAlign align = ColumnAlign::Left;
    std::string captionPrefix;
    std::string captionSuffix;
    bool literalCaption = false;

    static ViewColumn Keyed(int columnId, std::string key, int defaultWidth, std::string prefix = {},
                            std::string suffix = {});
    static ViewColumn Literal(int columnId, std::string caption, int defaultWidth,
                              ColumnAlign align = ColumnAlign::Left);
};

// The caption as the list header shows it: the literal text, or the language text of the key with
// its prefix and suffix.
std::string ColumnCaption(const ViewColumn& column);

// The cells of one list row as a view's row mapper sets them, by column id, and the row's flags.
struct MappedRow {
    std::vector<std::pair<int, std::string>> cells;
    std::uint32_t flags = 0;
    // Kept with the list row (IListRows::Tag): the view's own number for what the row was loaded
    // from, for values its cells cannot carry back.
    std::uint32_t tag = 0;

    void Set(int columnId, std::string text) { cells.emplace_back(columnId, std::move(text)); }
    // The text set for the column, or null.
    const std::string* Find(int columnId) const;
};

#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

enum class ColumnAlign { Left, Right, Center };

// Per-column state kept with each header item: the sort arrow in bits 0-1, the greyed mark in bit 2.
constexpr std::uint32_t HEADER_ARROW_MASK = 0x3;
constexpr std::uint32_t HEADER_ARROW_NONE = 0;
constexpr std::uint32_t HEADER_ARROW_ASCENDING = 1;
constexpr std::uint32_t HEADER_ARROW_DESCENDING = 2;
constexpr std::uint32_t HEADER_GREYED = 0x4;

// The columns of a list by column index, with the views' column ids. A view addresses its cells by
// column id, so that a column it leaves out (rights) or the operator moves does not shift the others.
class CListColumns {
public:
    struct Column {
        std::string caption;
        ColumnAlign align = ColumnAlign::Left;
        int defaultWidth = 0;
        int columnId = -1;
        std::uint32_t headerState = 0;
    };

    int Count() const { return static_cast<int>(m_columns.size()); }
    bool IsColumn(int index) const { return index >= 0 && index < Count(); }

    // Inserts at `index` (clamped to 0..Count()) and returns the index used; -1 for a negative
    // index. A negative column id gives a column that no id addresses.
    int Insert(int index, Column column);
    void Clear();

    const Column& At(int index) const { return m_columns[static_cast<std::size_t>(index)]; }
    // -1 for a negative id or an id without a column.
    int IndexOfId(int columnId) const;
    // -1 outside the columns.
    int IdAt(int index) const;
    int DefaultWidthAt(int index) const { return IsColumn(index) ? At(index).defaultWidth : 0; }

    std::uint32_t HeaderState(int index) const { return IsColumn(index) ? At(index).headerState : 0; }
    void SetHeaderState(int index, std::uint32_t state);
    std::uint32_t SortArrow(int index) const { return HeaderState(index) & HEADER_ARROW_MASK; }
    void SetSortArrow(int index, std::uint32_t arrow);
    bool IsGreyed(int index) const { return (HeaderState(index) & HEADER_GREYED) != 0; }
    void ToggleGreyed(int index);
    void SetCaption(int index, std::string caption);

private:
    void RebuildIdMap();

    std::vector<Column> m_columns;
    std::unordered_map<int, int> m_indexById;
};

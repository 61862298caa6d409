#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rows of a list: per row the 32-bit item data (flags and sort index) and the cell texts (UTF-8),
// with the counts of changed and marked rows kept in step with the flags. Plain storage without
// widgets; the list's table model wraps it.
class CListRows {
public:
    int RowCount() const { return static_cast<int>(m_rows.size()); }

    // A new empty row with item data 0 at `row` (clamped to 0..RowCount()); returns its index.
    int InsertRow(int row);
    // Removes the row; the counters lose its flags, so they keep describing the rows that remain.
    bool DeleteRow(int row);
    void DeleteAllRows();

    // A column inserted at `index` shifts the later cells of every row one place right.
    void InsertColumn(int index);
    void RemoveAllColumns();

    // The empty text for a cell outside the rows or not set yet. The view stays valid until the
    // row's cells change.
    std::string_view Text(int row, int column) const;
    bool SetText(int row, int column, std::string_view text);

    // 0 for a row outside the list.
    std::uint32_t ItemData(int row) const;
    // Stores the new item data; the changed and marked counts follow the two flags' transitions.
    bool SetRowFlags(int row, std::uint32_t newItemData);
    bool AddRowFlag(int row, std::uint32_t flag);
    // A number the row's owner keeps with it (the record it was loaded from); it moves with the row
    // when the rows are sorted. 0 for a row outside the list or one that was given none.
    std::uint32_t Tag(int row) const;
    bool SetTag(int row, std::uint32_t tag);
    // Every row keeps its own sort index and loses all flags; both counts become 0.
    void ClearAllRowFlags();

    int ChangedRowCount() const { return m_changedRows; }
    int MarkedRowCount() const { return m_markedRows; }

    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }

    // Rearranges the rows: new position i receives the row that stood at order[i]. `order` must be a
    // permutation of 0..RowCount()-1.
    void Reorder(const std::vector<int>& order);

private:
    // A row's cells live in one buffer: the end offset of each cell's text (32 bits per column),
    // then the texts one after another. One allocation per row instead of one object per cell keeps
    // a list of a hundred thousand rows small and quick to fill.
    struct Row {
        std::uint32_t itemData = 0;
        std::uint32_t tag = 0;
        std::string cells;
    };

    void CountFlags(std::uint32_t itemData, int direction);
    std::uint32_t CellEnd(const Row& row, std::size_t column) const;
    void SetCellEnd(Row& row, std::size_t column, std::uint32_t end) const;
    std::size_t TextStart() const { return m_columnCount * sizeof(std::uint32_t); }

    std::vector<Row> m_rows;
    std::size_t m_columnCount = 0;
    int m_changedRows = 0;
    int m_markedRows = 0;
};

#pragma once

#include "ui/list/CListTextArena.h"
#include "ui/list/TrivialArray.h"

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

    // The empty text for a cell outside the rows or not set yet. The view stays valid until the next
    // change of any cell, row or column (a change may repack the texts).
    std::string_view Text(int row, int column) const;
    // False for a cell outside the rows and columns; `changed`, when given, tells whether the text
    // differed from the cell's.
    bool SetText(int row, int column, std::string_view text, bool* changed = nullptr);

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
    // Every row's sort index becomes its position; the flags stay.
    void NumberRows();

    int ChangedRowCount() const { return m_changedRows; }
    int MarkedRowCount() const { return m_markedRows; }

    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }

    // Rearranges the rows: new position i receives the row that stood at order[i]. `order` must be a
    // permutation of 0..RowCount()-1.
    void Reorder(const std::vector<int>& order);

    // Calls visit(row, text) with the column's text of each row in row order, while it returns true.
    // The cells of rows a little ahead are fetched early, their first two cache lines (a row's cells
    // are about 150 bytes): after a sort the rows' cells lie scattered over the arena, and a pass over
    // a million of them would otherwise wait on memory at every row.
    template <class Visit>
    void VisitColumn(int column, Visit&& visit) const {
        constexpr std::size_t kAhead = 16;
        const std::size_t count = m_rows.size();
        for (std::size_t row = 0; row < count; ++row) {
            if (row + kAhead < count) {
                const auto cells = reinterpret_cast<std::uintptr_t>(m_rows[row + kAhead].cells);
                __builtin_prefetch(reinterpret_cast<const void*>(cells));
                __builtin_prefetch(reinterpret_cast<const void*>(cells + 64));
            }
            if (!visit(static_cast<int>(row), Text(static_cast<int>(row), column)))
                return;
        }
    }

    // Bytes the cell texts take, including the room of texts replaced or deleted and not yet
    // given back.
    std::size_t TextBytes() const { return m_arena.Capacity(); }

private:
    // A row's cells are one piece of the arena: each cell its length (7 bits a byte, low bits first)
    // followed by its text. A short text costs one byte beyond itself, a row nothing beyond its cells.
    struct Row {
        char* cells = nullptr;
        std::uint32_t itemData = 0;
        std::uint32_t tag = 0;
    };

    void CountFlags(std::uint32_t itemData, int direction);
    char* NewEmptyCells();
    std::size_t CellsSize(const char* cells) const;
    // False when the cell already holds the text.
    bool ReplaceCell(Row& row, std::size_t column, std::string_view text);
    // Writes every row's cells afresh, in row order, with an empty cell added at `addedColumn`
    // (none when it is past the columns), and lets go of the room of replaced texts.
    void Repack(std::size_t addedColumn);
    void RepackIfWasteful();

    TrivialArray<Row> m_rows;
    // The rows' order before the last sort: only its room is used, by the next sort.
    TrivialArray<Row> m_spareRows;
    std::size_t m_columnCount = 0;
    CListTextArena m_arena;
    // Bytes of the arena that no row uses any more.
    std::size_t m_unusedBytes = 0;
    int m_changedRows = 0;
    int m_markedRows = 0;
};

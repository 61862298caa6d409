#pragma once

#include <cstdint>
#include <string>

// The rows of the main list as the save frame and its sections see them: flags in each row's item
// data, cells by column id, the counts of changed and marked rows, and the state of the in-place
// editor and the column layout. The real one is the list control; a test's holds rows in memory.
class IListRows {
public:
    virtual ~IListRows() = default;

    virtual int RowCount() const = 0;
    virtual std::uint32_t Flags(int row) const = 0;
    // Replaces the row's whole item data (flags and sort index), keeping the counts true.
    virtual void SetFlags(int row, std::uint32_t itemData) = 0;
    // The cell of the row in the column of that id; empty when the list has no such column.
    virtual std::string Text(int row, int columnId) const = 0;
    // The tag the view's row mapper gave the row when it was loaded (MappedRow::tag); 0 for a row the
    // operator inserted.
    virtual std::uint32_t Tag(int row) const = 0;
    virtual int ChangedCount() const = 0;
    virtual int MarkedCount() const = 0;
    virtual void EnsureVisible(int row) = 0;

    // A cell is being typed into; FocusEditor scrolls it into view and gives it the keyboard.
    virtual bool IsEditing() const = 0;
    virtual void FocusEditor() = 0;
    // "%d;" per column width in column index order, and per display position the column index.
    virtual std::string ColumnWidthsString() const = 0;
    virtual std::string ColumnOrderString() const = 0;
};

// One row of the list, as a section reads it.
class ListRow {
public:
    ListRow(const IListRows& rows, int index) : m_rows(rows), m_index(index) {}
    int Index() const { return m_index; }
    std::string Text(int columnId) const { return m_rows.Text(m_index, columnId); }
    std::uint32_t Flags() const { return m_rows.Flags(m_index); }
    std::uint32_t Tag() const { return m_rows.Tag(m_index); }

private:
    const IListRows& m_rows;
    int m_index;
};

/*
 * Declares a test row and a list that serves IListRows from a vector of them. The row calls act on
 * the vector. The editing state and the layout strings are set by the test and read back through
 * the interface. Calls to EnsureVisible and FocusEditor are logged so that a test can check them.
 */
#pragma once

#include "views/frame/IListRows.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One row of a test list: its item data and its cells by column id.
struct TestRow {
    // Item data bits, which the counts test for ROWFLAG_CHANGED and ROWFLAG_DELETE.
    std::uint32_t flags = 0;
    // A column id with no entry reads back as an empty text.
    std::map<int, std::string> cells;
    std::uint32_t tag = 0;
};

// List rows in memory, with the list's counts of changed and marked rows.
class InMemoryListRows final : public IListRows {
public:
    // With no argument the list starts with no rows.
    explicit InMemoryListRows(std::vector<TestRow> rows = {}) : m_rows(std::move(rows)) {}

    // Lets a test change rows in place after construction.
    std::vector<TestRow>& Rows() { return m_rows; }
    // The flags in row order, for comparing with a case's expected flags.
    std::vector<std::uint32_t> AllFlags() const;
    void SetEditing(bool editing) { m_editing = editing; }
    void SetLayout(std::string widths, std::string order) {
        m_widths = std::move(widths);
        m_order = std::move(order);
    }
    // How many times FocusEditor was called.
    int FocusedEditorCount() const { return m_focusedEditor; }
    // Every row passed to EnsureVisible in call order, duplicates kept.
    const std::vector<int>& RowsMadeVisible() const { return m_visible; }

    int RowCount() const override { return static_cast<int>(m_rows.size()); }
    std::uint32_t Flags(int row) const override;
    void SetFlags(int row, std::uint32_t itemData) override;
    std::string Text(int row, int columnId) const override;
    // Like Flags, this throws std::out_of_range for a row outside the vector.
    std::uint32_t Tag(int row) const override { return m_rows.at(static_cast<std::size_t>(row)).tag; }
    int ChangedCount() const override;
    int MarkedCount() const override;
    void EnsureVisible(int row) override { m_visible.push_back(row); }
    bool IsEditing() const override { return m_editing; }
    void FocusEditor() override { ++m_focusedEditor; }
    std::string ColumnWidthsString() const override { return m_widths; }
    std::string ColumnOrderString() const override { return m_order; }

private:
    std::vector<TestRow> m_rows;
    bool m_editing = false;
    int m_focusedEditor = 0;
    std::vector<int> m_visible;
    std::string m_widths;
    std::string m_order;
};

#include "ui/list/CListRows.h"

#include "ui/list/ListRowFlags.h"

#include <algorithm>
#include <cstring>

int CListRows::InsertRow(int row) {
    row = std::clamp(row, 0, RowCount());
    Row added;
    added.cells.assign(TextStart(), '\0'); // every cell ends at offset 0: all empty
    m_rows.insert(m_rows.begin() + row, std::move(added));
    return row;
}

bool CListRows::DeleteRow(int row) {
    if (!IsRow(row))
        return false;
    CountFlags(m_rows[static_cast<std::size_t>(row)].itemData, -1);
    m_rows.erase(m_rows.begin() + row);
    return true;
}

void CListRows::DeleteAllRows() {
    m_rows.clear();
    m_changedRows = 0;
    m_markedRows = 0;
}

std::uint32_t CListRows::CellEnd(const Row& row, std::size_t column) const {
    std::uint32_t end = 0;
    std::memcpy(&end, row.cells.data() + column * sizeof end, sizeof end);
    return end;
}

void CListRows::SetCellEnd(Row& row, std::size_t column, std::uint32_t end) const {
    std::memcpy(row.cells.data() + column * sizeof end, &end, sizeof end);
}

void CListRows::InsertColumn(int index) {
    if (index < 0)
        return;
    const auto column = std::min(static_cast<std::size_t>(index), m_columnCount);
    for (Row& row : m_rows) {
        // The new cell is empty: it ends where the cell before it ends.
        const std::uint32_t end = column == 0 ? 0 : CellEnd(row, column - 1);
        row.cells.insert(column * sizeof end, sizeof end, '\0');
        SetCellEnd(row, column, end);
    }
    ++m_columnCount;
}

void CListRows::RemoveAllColumns() {
    m_columnCount = 0;
    for (Row& row : m_rows)
        row.cells.clear();
}

std::string_view CListRows::Text(int row, int column) const {
    if (!IsRow(row) || column < 0 || static_cast<std::size_t>(column) >= m_columnCount)
        return {};
    const Row& stored = m_rows[static_cast<std::size_t>(row)];
    const auto index = static_cast<std::size_t>(column);
    const std::uint32_t start = index == 0 ? 0 : CellEnd(stored, index - 1);
    const std::uint32_t end = CellEnd(stored, index);
    return std::string_view(stored.cells).substr(TextStart() + start, end - start);
}

bool CListRows::SetText(int row, int column, std::string_view text) {
    if (!IsRow(row) || column < 0 || static_cast<std::size_t>(column) >= m_columnCount)
        return false;
    Row& stored = m_rows[static_cast<std::size_t>(row)];
    const auto index = static_cast<std::size_t>(column);
    const std::uint32_t start = index == 0 ? 0 : CellEnd(stored, index - 1);
    const std::uint32_t end = CellEnd(stored, index);
    stored.cells.replace(TextStart() + start, end - start, text);
    const auto delta = static_cast<std::uint32_t>(text.size()) - (end - start); // modulo 2^32
    for (std::size_t later = index; later < m_columnCount; ++later)
        SetCellEnd(stored, later, CellEnd(stored, later) + delta);
    return true;
}

std::uint32_t CListRows::ItemData(int row) const {
    return IsRow(row) ? m_rows[static_cast<std::size_t>(row)].itemData : 0;
}

void CListRows::CountFlags(std::uint32_t itemData, int direction) {
    if (itemData & ROWFLAG_CHANGED)
        m_changedRows += direction;
    if (itemData & ROWFLAG_DELETE)
        m_markedRows += direction;
}

bool CListRows::SetRowFlags(int row, std::uint32_t newItemData) {
    if (!IsRow(row))
        return false;
    std::uint32_t& itemData = m_rows[static_cast<std::size_t>(row)].itemData;
    CountFlags(itemData, -1);
    CountFlags(newItemData, +1);
    itemData = newItemData;
    return true;
}

std::uint32_t CListRows::Tag(int row) const {
    return IsRow(row) ? m_rows[static_cast<std::size_t>(row)].tag : 0;
}

bool CListRows::SetTag(int row, std::uint32_t tag) {
    if (!IsRow(row))
        return false;
    m_rows[static_cast<std::size_t>(row)].tag = tag;
    return true;
}

bool CListRows::AddRowFlag(int row, std::uint32_t flag) {
    return SetRowFlags(row, ItemData(row) | flag);
}

void CListRows::ClearAllRowFlags() {
    for (Row& row : m_rows)
        row.itemData &= ROWFLAG_SORT_INDEX_MASK;
    m_changedRows = 0;
    m_markedRows = 0;
}

void CListRows::Reorder(const std::vector<int>& order) {
    if (order.size() != m_rows.size())
        return;
    std::vector<Row> reordered;
    reordered.reserve(m_rows.size());
    for (int from : order)
        reordered.push_back(std::move(m_rows[static_cast<std::size_t>(from)]));
    m_rows = std::move(reordered);
}

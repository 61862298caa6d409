/*
 * Serves list rows from m_rows. Flags, SetFlags and Text index with at, so a row out of range
 * throws std::out_of_range.
 */
#include "tests/views/support/InMemoryListRows.h"

#include "ui/list/ListRowFlags.h"

std::vector<std::uint32_t> InMemoryListRows::AllFlags() const {
    std::vector<std::uint32_t> flags;
    for (const TestRow& row : m_rows)
        flags.push_back(row.flags);
    return flags;
}

std::uint32_t InMemoryListRows::Flags(int row) const {
    return m_rows.at(static_cast<std::size_t>(row)).flags;
}

void InMemoryListRows::SetFlags(int row, std::uint32_t itemData) {
    m_rows.at(static_cast<std::size_t>(row)).flags = itemData;
}

std::string InMemoryListRows::Text(int row, int columnId) const {
    const auto& cells = m_rows.at(static_cast<std::size_t>(row)).cells;
    const auto cell = cells.find(columnId);
    // A column with no cell reads as an empty string.
    return cell != cells.end() ? cell->second : std::string();
}

int InMemoryListRows::ChangedCount() const {
    int count = 0;
    for (const TestRow& row : m_rows)
        count += (row.flags & ROWFLAG_CHANGED) != 0 ? 1 : 0;
    return count;
}

int InMemoryListRows::MarkedCount() const {
    int count = 0;
    for (const TestRow& row : m_rows)
        count += (row.flags & ROWFLAG_DELETE) != 0 ? 1 : 0;
    return count;
}

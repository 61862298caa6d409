/*
 * Keeps the columns in a vector and an id-to-index map beside it. The map is rebuilt after each
 * insert because every later column's index shifts.
 */
#include "ui/list/CListColumns.h"

#include <algorithm>

int CListColumns::Insert(int index, Column column) {
    if (index < 0)
        return -1;
    // Indexes past the end append, so with 3 columns an insert at 10 goes in at 3 and returns 3.
    index = std::min(index, Count());
    m_columns.insert(m_columns.begin() + index, std::move(column));
    RebuildIdMap();
    return index;
}

void CListColumns::Clear() {
    m_columns.clear();
    m_indexById.clear();
}

void CListColumns::RebuildIdMap() {
    m_indexById.clear();
    for (int index = 0; index < Count(); ++index) {
        const int id = At(index).columnId;
        // emplace does not overwrite an existing key, so later duplicates are ignored; negative
        // ids are never mapped.
        if (id >= 0)
            m_indexById.emplace(id, index); // the first column of an id answers for it
    }
}

int CListColumns::IndexOfId(int columnId) const {
    if (columnId < 0)
        return -1;
    const auto found = m_indexById.find(columnId);
    return found == m_indexById.end() ? -1 : found->second;
}

int CListColumns::IdAt(int index) const {
    return IsColumn(index) ? At(index).columnId : -1;
}

void CListColumns::SetHeaderState(int index, std::uint32_t state) {
    if (IsColumn(index))
        m_columns[static_cast<std::size_t>(index)].headerState = state;
}

void CListColumns::SetSortArrow(int index, std::uint32_t arrow) {
    // Only bits 0-1 are replaced and the greyed bit is kept: a state of 0x5 (greyed, ascending)
    // with arrow 2 becomes 0x6.
    SetHeaderState(index, (HeaderState(index) & ~HEADER_ARROW_MASK) | (arrow & HEADER_ARROW_MASK));
}

void CListColumns::ToggleGreyed(int index) {
    SetHeaderState(index, HeaderState(index) ^ HEADER_GREYED);
}

void CListColumns::SetCaption(int index, std::string caption) {
    if (IsColumn(index))
        m_columns[static_cast<std::size_t>(index)].caption = std::move(caption);
}

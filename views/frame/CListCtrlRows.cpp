/*
 * Forwards every IListRows call, one to one, to the wrapped list control. Code written against
 * IListRows can then read and set row flags (the control's item data), read cell texts by column
 * id, tags and changed or marked counts, and read the column layout strings of the real control.
 */
#include "views/frame/CListCtrlRows.h"

#include "ui/list/CMyListCtrl.h"

int CListCtrlRows::RowCount() const {
    return m_list.GetItemCount();
}

std::uint32_t CListCtrlRows::Flags(int row) const {
    return m_list.GetItemData(row);
}

void CListCtrlRows::SetFlags(int row, std::uint32_t itemData) {
    m_list.SetRowFlags(row, itemData);
}

std::string CListCtrlRows::Text(int row, int columnId) const {
    return m_list.GetItemTextById(row, columnId);
}

std::uint32_t CListCtrlRows::Tag(int row) const {
    return m_list.GetRowTag(row);
}

int CListCtrlRows::ChangedCount() const {
    return m_list.GetChangedRowCount();
}

int CListCtrlRows::MarkedCount() const {
    return m_list.GetMarkedRowCount();
}

void CListCtrlRows::EnsureVisible(int row) {
    m_list.EnsureRowVisible(row);
}

bool CListCtrlRows::IsEditing() const {
    return m_list.IsEditing();
}

void CListCtrlRows::FocusEditor() {
    m_list.FocusEditor();
}

std::string CListCtrlRows::ColumnWidthsString() const {
    return m_list.GetColumnWidthsString();
}

std::string CListCtrlRows::ColumnOrderString() const {
    return m_list.GetColumnOrderString();
}

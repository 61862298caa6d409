/*
 * Adapts a CMyListCtrl to IListRows by holding a reference to it, so the control must outlive the
 * adapter. CViewHost meets this by making one on the stack for each save.
 */
#pragma once

#include "views/frame/IListRows.h"

class CMyListCtrl;

// The rows of a list control.
class CListCtrlRows final : public IListRows {
public:
    explicit CListCtrlRows(CMyListCtrl& list) : m_list(list) {}

    int RowCount() const override;
    std::uint32_t Flags(int row) const override;
    void SetFlags(int row, std::uint32_t itemData) override;
    std::string Text(int row, int columnId) const override;
    std::uint32_t Tag(int row) const override;
    int ChangedCount() const override;
    int MarkedCount() const override;
    void EnsureVisible(int row) override;
    bool IsEditing() const override;
    void FocusEditor() override;
    std::string ColumnWidthsString() const override;
    std::string ColumnOrderString() const override;

private:
    CMyListCtrl& m_list;
};

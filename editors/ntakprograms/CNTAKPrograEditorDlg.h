#pragma once

#include "platform/qt/DialogBase.h"

class CMyListCtrl;

// The modal editor of the ticket programs: every program in one list, edited in place, rows inserted
// and marked for deletion; closing the window asks about the changes and stores them in one
// transaction. Enter and Escape do nothing: only the window's close ends it.
class CNTAKPrograEditorDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 201;
    static constexpr int kIdList = 1109;

    explicit CNTAKPrograEditorDlg(QWidget* parent = nullptr);
    ~CNTAKPrograEditorDlg() override;

    // Reads the choices and the programs into the list.
    void OnInitDialog();
    CMyListCtrl* List() const { return m_list; }

protected:
    void OnOK() override {}
    void OnCancel() override {}
    // The save question, the reference check of each deletion and the save; the editor ends unless the
    // operator cancels or the save failed.
    void OnClose() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnCellEdited();
    void FitList();

    CMyListCtrl* m_list;
    // The list's offsets as placed: the margins of every side.
    QPoint m_listOrigin;
};

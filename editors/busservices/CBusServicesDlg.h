#pragma once

#include "platform/qt/DialogBase.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"

class CMyListCtrl;

// The modal editor of the bus services: name, capacity, note and card code, the card code also as
// its two 16-bit halves. Only its window's close ends it, saving the edits after the question; it
// ends with OK when edits were stored, so that the caller reads the services again.
class CBusServicesDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kIdList = 1115;

    explicit CBusServicesDlg(QWidget* parent = nullptr);
    ~CBusServicesDlg() override;

    void OnInitDialog();

protected:
    // Enter and Escape do nothing.
    void OnOK() override {}
    void OnCancel() override {}
    void OnClose() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnCellEdited();

    CServerSqlSession m_session;
    CMessageBoxPrompter m_prompter;
    CMyListCtrl* m_list;
};

#pragma once

#include "editors/worktime/WorktimeMonthEnds.h"
#include "platform/qt/DialogBase.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"

class CMyListCtrl;
class QDateEdit;

// The modal editor of the worktime month ends of one year: dates inserted, changed and marked in the
// list are saved, after the question, when the year changes and when the editor closes.
class CWorktimeMonthEndsEditorDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kIdYear = 1024;
    static constexpr int kIdList = 1001;

    explicit CWorktimeMonthEndsEditorDlg(QWidget* parent = nullptr);
    ~CWorktimeMonthEndsEditorDlg() override;

    void OnInitDialog();
    int StoredYear() const { return m_storedYear; }

protected:
    void OnOK() override {}
    void OnCancel() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LoadYear();
    // False when the operator keeps the edits (or their save failed).
    bool SaveChanges(bool silent);
    void OnYearChanged();
    // Wide enough for its translated title in the title bar; the list takes the room.
    void FitToTitle();
    // A typed text that is not a date is refused where it was typed: the cell keeps its date.
    void OnDateEdited();

    CServerSqlSession m_session;
    CMessageBoxPrompter m_prompter;
    int m_storedYear = 0;
    QDateEdit* m_year;
    CMyListCtrl* m_list;
};

#pragma once

#include "editors/worktime/WorktimeDay.h"
#include "ui/buttons/CDockedPanel.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"

class CMyListCtrl;
class CSkinnedButton;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;

// The modal editor of one worker's worktime day, docked under the main list's header: the events
// from the day before to the day after, manual events added and deleted, events excluded from the
// worktime and returned, and the day's approval. What changed is read from Day() after it closes.
class CWorktimeEditDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kIdTitle = 1104;
    static constexpr int kIdEvents = 1103;
    static constexpr int kIdTime = 1106;
    static constexpr int kIdDoor = 1083;
    static constexpr int kIdFunction = 1084;
    static constexpr int kIdRefresh = 1105;
    static constexpr int kIdAdd = 1107;
    static constexpr int kIdDelete = 1108;
    static constexpr int kIdToggle = 1109;
    static constexpr int kIdApprove = 1111;
    static constexpr int kIdOnlyWorktime = 1064;

    CWorktimeEditDlg(QWidget* mainWindow, const std::string& caption, std::string day, std::uint32_t userId,
                     bool readOnly, bool validated, WorktimeDayOperator op);
    ~CWorktimeEditDlg() override;

    void OnInitDialog();
    const WorktimeDay& Day() const { return m_day; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void OnCommand(int id) override;

private:
    void ShowEvents();
    void ShowChoices();
    void UpdateButtons();
    std::vector<std::uint32_t> SelectedEventIds() const;
    void TakeRow(int row);

    CServerSqlSession m_session;
    CMessageBoxPrompter m_prompter;
    WorktimeDay m_day;
    QLabel* m_title;
    CMyListCtrl* m_events;
    QDateTimeEdit* m_time;
    QComboBox* m_door;
    QComboBox* m_function;
    CSkinnedButton* m_refresh;
    CSkinnedButton* m_add;
    CSkinnedButton* m_delete;
    CSkinnedButton* m_toggle;
    CSkinnedButton* m_approve;
    QCheckBox* m_onlyWorktime;
};

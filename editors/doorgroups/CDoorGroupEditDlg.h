#pragma once

#include "editors/doorgroups/DoorGroupRules.h"
#include "editors/frame/CRecordPanel.h"

#include <cstdint>
#include <vector>

#include <QPointer>

class CMyListCtrl;
class QComboBox;

// The docked door group editor: the rule of every door, in place in one row per door, and the ordered
// subgroups whose rules the group inherits. Another group's settings can be loaded as a copy. Closing
// asks about pending edits; a save writes the group whole in one transaction and marks the users of
// the group, and of every group that includes it, for re-upload to the controllers. After a load
// that failed nothing can be saved, so a partial list never replaces the stored rules.
class CDoorGroupEditDlg : public CRecordPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 162;
    static constexpr int kIdRuleList = 1001;
    static constexpr int kIdLoadFrom = 1090;
    static constexpr int kIdAvailableList = 1097;
    static constexpr int kIdMemberList = 1098;

    explicit CDoorGroupEditDlg(QWidget* owner = nullptr);
    ~CDoorGroupEditDlg() override;

    // Fills the panel for the group in the id field; with a source group other than 0 that group's
    // rules and subgroups are loaded as a copy, every rule row marked changed. False when a read failed.
    bool LoadGroup(std::uint32_t sourceGroupId);
    // Writes the rules and subgroups for the group in the id field; false when nothing was stored.
    bool SaveGroup();

    CMyListCtrl* RuleList() const { return m_rules; }
    CMyListCtrl* AvailableList() const { return m_available; }
    CMyListCtrl* MemberList() const { return m_members; }
    QComboBox* LoadFromBox() const { return m_loadFrom; }
    bool AreSubgroupsChanged() const { return m_subgroupsChanged; }

    // The operator's double-click on a row of the available list (adds it) or on a cell of the member
    // list (column 0 up, 1 down, 2 removes).
    void AvailableRowActivated(int row);
    void MemberCellActivated(int row, int column);

protected:
    bool LoadRecord() override { return LoadGroup(0); }
    // The closing question: Yes saves (and closes only when stored), No drops, Cancel keeps everything.
    bool SettlePendingEdits() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PrepareLists();
    void ShowSubgroups(int selectedMember);
    void OnLoadFromChosen(int index);
    void ArrangeControls();
    std::vector<DoorRuleRow> RuleRows() const;

    QComboBox* m_loadFrom;
    CMyListCtrl* m_rules;
    CMyListCtrl* m_available;
    CMyListCtrl* m_members;
    QSize m_builtSize;
    // The rule list's place as built: its left offset is the margin of every side.
    QPoint m_ruleListOrigin;
    std::uint32_t m_groupId = 0;
    std::vector<std::uint32_t> m_doorIds;
    DoorGroupSubgroups m_subgroups;
    bool m_subgroupsChanged = false;
    bool m_loadComplete = false;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CDoorGroupEditDlg> g_doorGroupEditDlg;

#pragma once

#include "editors/frame/CRecordPanel.h"

#include <cstdint>

#include <QPointer>

class CMyListCtrl;

// The docked department editor: one department's validators with their levels. The main window opens
// it by a double click on a department's id; the operator adds, changes and marks validators in the
// list, and closing the panel stores the list as the department's whole set after asking. After a
// load that failed the list is read-only, so that a partial list can never replace the stored set.
class CDepartmentEditDlg : public CRecordPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 195;
    static constexpr int kIdList = 1001;

    explicit CDepartmentEditDlg(QWidget* owner = nullptr);
    ~CDepartmentEditDlg() override;

    // Loads the validators of the department whose id is in the id field; false when a read failed
    // (the list then holds what was read, and cannot be edited or saved).
    bool LoadDepartment();
    // Stores the pending edits after asking (Yes), drops them (No) or keeps them (Cancel); false when
    // the panel must stay open (Cancel, or a save that failed).
    bool SaveValidators();

    CMyListCtrl* List() const { return m_list; }
    bool IsLoadComplete() const { return m_loadComplete; }

protected:
    // Shown whatever the load gave: the operator sees what could be read, and its failure.
    bool LoadRecord() override;
    bool SettlePendingEdits() override { return SaveValidators(); }
    void resizeEvent(QResizeEvent* event) override;

private:
    void PrepareList(bool editable);

    CMyListCtrl* m_list;
    // The panel's and the list's sizes as built: the smallest panel, and how the list follows it.
    QSize m_builtSize;
    QSize m_builtListSize;
    std::uint32_t m_departmentId = 0;
    bool m_loadComplete = false;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CDepartmentEditDlg> g_departmentEditDlg;

#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <QPointer>

// The docked department editor panel: a department and its validators. The start-up creates it hidden,
// translates and docks it; its contents come with the screen itself.
class CDepartmentEditDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 195;

    explicit CDepartmentEditDlg(QWidget* owner = nullptr);
    ~CDepartmentEditDlg() override;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CDepartmentEditDlg> g_departmentEditDlg;

#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <QPointer>

// The docked user editor panel. The start-up creates it hidden, translates
// and docks it; its contents come with the screen itself.
class CUserEditDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 147;

    // The firm choice, which the main window disables for operators bound to a firm.
    static constexpr int kIdFirmChoice = 1009;

    explicit CUserEditDlg(QWidget* owner = nullptr);
    ~CUserEditDlg() override;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CUserEditDlg> g_userEditDlg;

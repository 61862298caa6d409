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

    // Whether the panel has a screen to show; its screen comes with its own issue, which makes it
    // true. Until then a double click on a user shows nothing.
    bool HasScreen() const { return false; }
    // Loads the Users view's row into the panel: the main window calls it for the row the operator
    // moves to and after an in-place edit of a row. Filled by the panel's screen.
    void LoadListRow(int /*row*/) {}
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CUserEditDlg> g_userEditDlg;

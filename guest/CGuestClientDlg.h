#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <QPointer>

// The docked panel that registers guest cards. The start-up creates it hidden, translates
// and docks it; its contents come with the screen itself.
class CGuestClientDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 171;

    explicit CGuestClientDlg(QWidget* owner = nullptr);
    ~CGuestClientDlg() override;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CGuestClientDlg> g_guestClientDlg;

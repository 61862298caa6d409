#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <QPointer>

// The docked panel of a door group's guest settings: discount steps, default ticket program, ticket text. The
// start-up creates it hidden, translates and docks it; its contents come with the screen itself.
class CDoorGroupGuestEditDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 167;

    explicit CDoorGroupGuestEditDlg(QWidget* owner = nullptr);
    ~CDoorGroupGuestEditDlg() override;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CDoorGroupGuestEditDlg> g_doorGroupGuestEditDlg;

#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <QPointer>

// The docked door group editor panel: a door group's rules and subgroups. The start-up creates it hidden,
// translates and docks it; its contents come with the screen itself.
class CDoorGroupEditDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 162;

    explicit CDoorGroupEditDlg(QWidget* owner = nullptr);
    ~CDoorGroupEditDlg() override;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CDoorGroupEditDlg> g_doorGroupEditDlg;

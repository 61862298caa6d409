#pragma once

#include "editors/frame/CRecordPanel.h"

#include <QPointer>

// The docked door group editor panel: a door group's rules and subgroups. The start-up creates it hidden,
// translates and docks it; its contents come with the screen itself, which also fills its LoadRecord
// (until then a double click on the record shows nothing).
class CDoorGroupEditDlg : public CRecordPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 162;

    explicit CDoorGroupEditDlg(QWidget* owner = nullptr);
    ~CDoorGroupEditDlg() override;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CDoorGroupEditDlg> g_doorGroupEditDlg;

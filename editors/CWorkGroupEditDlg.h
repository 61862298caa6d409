#pragma once

#include "editors/frame/CRecordPanel.h"

#include <QPointer>

// The docked work group editor panel: the weekly work rules and paid holidays of a work group. The start-
// up creates it hidden, translates and docks it; its contents come with the screen itself, which also
// fills its LoadRecord (until then a double click on the record shows nothing).
class CWorkGroupEditDlg : public CRecordPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 157;

    explicit CWorkGroupEditDlg(QWidget* owner = nullptr);
    ~CWorkGroupEditDlg() override;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CWorkGroupEditDlg> g_workGroupEditDlg;

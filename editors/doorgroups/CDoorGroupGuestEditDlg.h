#pragma once

#include "editors/frame/CRecordPanel.h"

#include <QPointer>

// The docked panel of a door group's guest settings: discount steps, default ticket program, ticket text.
// The start-up creates it hidden, translates and docks it; its contents come with the screen itself, which
// also fills its LoadRecord (until then a double click on the record shows nothing).
class CDoorGroupGuestEditDlg : public CRecordPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 167;

    explicit CDoorGroupGuestEditDlg(QWidget* owner = nullptr);
    ~CDoorGroupGuestEditDlg() override;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CDoorGroupGuestEditDlg> g_doorGroupGuestEditDlg;

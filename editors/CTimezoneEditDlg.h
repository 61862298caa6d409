#pragma once

#include "editors/frame/CRecordPanel.h"

#include <QPointer>

// The docked time zone editor panel: the daily access periods of a time zone. The start-up creates it
// hidden, translates and docks it; its contents come with the screen itself, which also fills its
// LoadRecord (until then a double click on the record shows nothing).
class CTimezoneEditDlg : public CRecordPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 163;

    explicit CTimezoneEditDlg(QWidget* owner = nullptr);
    ~CTimezoneEditDlg() override;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CTimezoneEditDlg> g_timezoneEditDlg;

#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <QPointer>

// The docked guest payment panel. The start-up creates it hidden, translates
// and docks it; its contents come with the screen itself.
class CGuestInfoDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 168;

    // The two totals, shown in the big font.
    static constexpr int kIdTotalDue = 1060;
    static constexpr int kIdTotalPaid = 1059;
    // The extra discount percentage offered for the selected guests.
    static constexpr int kIdExtraDiscount = 1086;

    explicit CGuestInfoDlg(QWidget* owner = nullptr);
    ~CGuestInfoDlg() override;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CGuestInfoDlg> g_guestInfoDlg;

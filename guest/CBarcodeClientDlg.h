#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <QPointer>

// The docked panel that issues tickets, armbands and cards. The start-up creates it hidden, translates
// and docks it; its contents come with the screen itself.
class CBarcodeClientDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 169;

    explicit CBarcodeClientDlg(QWidget* owner = nullptr);
    ~CBarcodeClientDlg() override;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CBarcodeClientDlg> g_barcodeClientDlg;

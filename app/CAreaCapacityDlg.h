#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <QPointer>

// The docked panel of the areas' occupancy. The start-up creates it hidden, translates and docks it;
// its contents come with the panel itself.
class CAreaCapacityDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 170;

    explicit CAreaCapacityDlg(QWidget* owner = nullptr);
    ~CAreaCapacityDlg() override;
};

extern QPointer<CAreaCapacityDlg> g_areaCapacityDlg;

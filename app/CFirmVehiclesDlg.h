#pragma once

#include "ui/buttons/CDockedPanel.h"

#include <QPointer>

// The docked panel of the firms' vehicles in their parking lots. The start-up creates it hidden, translates
// and docks it; its contents come with the panel itself.
class CFirmVehiclesDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 181;

    explicit CFirmVehiclesDlg(QWidget* owner = nullptr);
    ~CFirmVehiclesDlg() override;
};

extern QPointer<CFirmVehiclesDlg> g_firmVehiclesDlg;

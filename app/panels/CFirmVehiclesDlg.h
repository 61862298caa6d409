#pragma once

#include "app/panels/COccupancyPanel.h"

#include <QPointer>

// The live panel of the firms' vehicles inside the parking lot, with a summary of the selected firm.
// The start-up creates it hidden, translates and docks it.
class CFirmVehiclesDlg : public COccupancyPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 181;
    static constexpr int kIdList = 1091;

    explicit CFirmVehiclesDlg(QWidget* owner = nullptr);
    ~CFirmVehiclesDlg() override;

    // The monitor thread's reading of the firms, merged into the list.
    void ShowVehicles(std::vector<CFirmOccupancyRow> firms);
};

extern QPointer<CFirmVehiclesDlg> g_firmVehiclesDlg;

#pragma once

#include "app/panels/COccupancyPanel.h"

#include <QPointer>

// The live panel of the areas' occupancy: each area's capacity, occupied and free places, and a
// summary of the selected area. The start-up creates it hidden, translates and docks it.
class CAreaCapacityDlg : public COccupancyPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 170;
    static constexpr int kIdList = 1072;

    explicit CAreaCapacityDlg(QWidget* owner = nullptr);
    ~CAreaCapacityDlg() override;

    // The monitor thread's reading of the areas, merged into the list.
    void ShowOccupancy(std::vector<CAreaOccupancyRow> areas);
};

extern QPointer<CAreaCapacityDlg> g_areaCapacityDlg;

/*
 * Builds the area occupancy panel by handing COccupancyPanel a four-column layout, the area
 * summary function, the g_areaPanelShown flag the panel keeps current and the first stack place;
 * ShowOccupancy merges each monitor result into the rows already listed.
 */
#include "app/panels/CAreaCapacityDlg.h"

#include "app/monitor/MonitorWatch.h"

// A QPointer turns null once the panel is destroyed.
QPointer<CAreaCapacityDlg> g_areaCapacityDlg;

namespace {

COccupancyPanel::Layout AreaLayout() {
    return {CAreaCapacityDlg::kIdList,
            {{"Terület", 177, ColumnAlign::Left},
             {"Férőhely", 80, ColumnAlign::Right},
             {"Foglalt", 80, ColumnAlign::Right},
             {"Szabad", 80, ColumnAlign::Right}},
            QStringLiteral("Kiválasztott terület foglaltsága (Férőhely / Foglalt / Szabad)"),
            QStringLiteral("Területek listája"),
            AreaOccupancySummary,
            &g_areaPanelShown,
            CLivePanel::kAreaCapacityStack};
}

} // namespace

CAreaCapacityDlg::CAreaCapacityDlg(QWidget* owner) : COccupancyPanel(owner, AreaLayout()) {
    // The key of the menu item that shows it: translated, it names the panel to screen readers.
    setWindowTitle(QStringLiteral("menu_showAreaOccupationWindow"));
}

CAreaCapacityDlg::~CAreaCapacityDlg() = default;

void CAreaCapacityDlg::ShowOccupancy(std::vector<CAreaOccupancyRow> areas) {
    // Refresh calls the lambda before it returns, so the reference to areas is still alive when
    // the rows are moved into the merge.
    Refresh([&areas](PanelRows& rows) { MergeAreaOccupancy(rows, std::move(areas)); });
}

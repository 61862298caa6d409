/*
 * Builds the firm vehicles panel by handing COccupancyPanel a two-column layout, the firm summary
 * function, the g_firmPanelShown flag and the second stack place; ShowVehicles merges each monitor
 * result into the listed rows.
 */
#include "app/panels/CFirmVehiclesDlg.h"

#include "app/monitor/MonitorWatch.h"

QPointer<CFirmVehiclesDlg> g_firmVehiclesDlg;

namespace {

COccupancyPanel::Layout FirmLayout() {
    return {CFirmVehiclesDlg::kIdList,
            {{"Cég", 337, ColumnAlign::Left}, {"Foglalt", 80, ColumnAlign::Right}},
            QStringLiteral("Kiválasztott cég bent tartózkodó járműveinek száma"),
            QStringLiteral("Cégek listája"),
            FirmVehiclesSummary,
            &g_firmPanelShown,
            CLivePanel::kFirmVehiclesStack};
}

} // namespace

CFirmVehiclesDlg::CFirmVehiclesDlg(QWidget* owner) : COccupancyPanel(owner, FirmLayout()) {
    // The key of the menu item that shows it: translated, it names the panel to screen readers.
    setWindowTitle(QStringLiteral("menu_showFirmVehicleOccupationWindow"));
}

CFirmVehiclesDlg::~CFirmVehiclesDlg() = default;

void CFirmVehiclesDlg::ShowVehicles(std::vector<CFirmOccupancyRow> firms) {
    // Refresh runs the lambda before it returns, so the captured reference to firms is still alive
    // when it is moved into the merge.
    Refresh([&firms](PanelRows& rows) { MergeFirmVehicles(rows, std::move(firms)); });
}

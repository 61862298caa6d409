/*
 * Builds the firm vehicles panel: 320×260, docked at the top right under the header.
 */
#include "app/CFirmVehiclesDlg.h"

QPointer<CFirmVehiclesDlg> g_firmVehiclesDlg;

CFirmVehiclesDlg::CFirmVehiclesDlg(QWidget* owner)
    : CDockedPanel(owner, QSize(320, 260), DockCorner::TopRightUnderHeader) {}

CFirmVehiclesDlg::~CFirmVehiclesDlg() = default;

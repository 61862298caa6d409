#include "CDoorOpenDlg.h"

QPointer<CDoorOpenDlg> g_doorOpenDlg;

CDoorOpenDlg::CDoorOpenDlg() : CDockedPanel(nullptr, QSize(440, 300), DockCorner::TopRightUnderHeader) {}

CDoorOpenDlg::~CDoorOpenDlg() = default;

void CDoorOpenDlg::SetMainWindow(QWidget* mainWindow) {
    SetDockTarget(mainWindow);
}

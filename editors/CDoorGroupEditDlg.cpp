#include "editors/CDoorGroupEditDlg.h"

QPointer<CDoorGroupEditDlg> g_doorGroupEditDlg;

CDoorGroupEditDlg::CDoorGroupEditDlg(QWidget* owner)
    : CDockedPanel(owner, QSize(560, 440), DockCorner::BottomRight) {}

CDoorGroupEditDlg::~CDoorGroupEditDlg() = default;

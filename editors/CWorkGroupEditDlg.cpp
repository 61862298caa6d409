#include "editors/CWorkGroupEditDlg.h"

QPointer<CWorkGroupEditDlg> g_workGroupEditDlg;

CWorkGroupEditDlg::CWorkGroupEditDlg(QWidget* owner)
    : CDockedPanel(owner, QSize(560, 380), DockCorner::BottomRight) {}

CWorkGroupEditDlg::~CWorkGroupEditDlg() = default;

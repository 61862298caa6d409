/*
 * Defines the work group panel's global pointer and builds it as a resizable 560×380 record panel.
 */
#include "editors/CWorkGroupEditDlg.h"

QPointer<CWorkGroupEditDlg> g_workGroupEditDlg;

CWorkGroupEditDlg::CWorkGroupEditDlg(QWidget* owner) : CRecordPanel(owner, QSize(560, 380)) {
    MakeResizable();
}

CWorkGroupEditDlg::~CWorkGroupEditDlg() = default;

/*
 * Defines the door group panel's global pointer and builds it as a resizable 560×440 record panel.
 */
#include "editors/CDoorGroupEditDlg.h"

QPointer<CDoorGroupEditDlg> g_doorGroupEditDlg;

CDoorGroupEditDlg::CDoorGroupEditDlg(QWidget* owner) : CRecordPanel(owner, QSize(560, 440)) {
    MakeResizable();
}

CDoorGroupEditDlg::~CDoorGroupEditDlg() = default;

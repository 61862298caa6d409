/*
 * Defines the time zone panel's global pointer and builds it as a resizable 560×380 record panel.
 */
#include "editors/CTimezoneEditDlg.h"

QPointer<CTimezoneEditDlg> g_timezoneEditDlg;

CTimezoneEditDlg::CTimezoneEditDlg(QWidget* owner) : CRecordPanel(owner, QSize(560, 380)) {
    MakeResizable();
}

CTimezoneEditDlg::~CTimezoneEditDlg() = default;

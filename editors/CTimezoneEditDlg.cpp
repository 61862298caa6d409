#include "editors/CTimezoneEditDlg.h"

QPointer<CTimezoneEditDlg> g_timezoneEditDlg;

CTimezoneEditDlg::CTimezoneEditDlg(QWidget* owner)
    : CDockedPanel(owner, QSize(560, 380), DockCorner::BottomRight) {}

CTimezoneEditDlg::~CTimezoneEditDlg() = default;

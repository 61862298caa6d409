#include "guest/CGuestClientDlg.h"

QPointer<CGuestClientDlg> g_guestClientDlg;

CGuestClientDlg::CGuestClientDlg(QWidget* owner)
    : CDockedPanel(owner, QSize(420, 420), DockCorner::BottomRight) {}

CGuestClientDlg::~CGuestClientDlg() = default;

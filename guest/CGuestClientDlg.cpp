#include "guest/CGuestClientDlg.h"

QPointer<CGuestClientDlg> g_guestClientDlg;

CGuestClientDlg::CGuestClientDlg(QWidget* owner)
    : CDockedPanel(owner, QSize(420, 420), DockCorner::BottomRight) {
    AddCloseButton();
    // An issuing panel stays while the window manager asks it to close: only its "×" hides it.
    IgnoreWindowClose();
}

CGuestClientDlg::~CGuestClientDlg() = default;

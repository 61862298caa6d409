#include "guest/CBarcodeClientDlg.h"

QPointer<CBarcodeClientDlg> g_barcodeClientDlg;

CBarcodeClientDlg::CBarcodeClientDlg(QWidget* owner)
    : CDockedPanel(owner, QSize(420, 520), DockCorner::BottomRight) {
    AddCloseButton();
    // An issuing panel stays while the window manager asks it to close: only its "×" hides it.
    IgnoreWindowClose();
}

CBarcodeClientDlg::~CBarcodeClientDlg() = default;

#include "guest/CBarcodeClientDlg.h"

QPointer<CBarcodeClientDlg> g_barcodeClientDlg;

CBarcodeClientDlg::CBarcodeClientDlg(QWidget* owner)
    : CDockedPanel(owner, QSize(420, 520), DockCorner::BottomRight) {}

CBarcodeClientDlg::~CBarcodeClientDlg() = default;

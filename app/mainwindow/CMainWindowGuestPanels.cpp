#include "app/mainwindow/CMainWindowGuestPanels.h"

#include "guest/CBarcodeClientDlg.h"
#include "guest/CGuestInfoDlg.h"

bool CMainWindowGuestPanels::MayPopUpPayment() const {
    return g_guestInfoDlg != nullptr && !g_guestInfoDlg->isVisible() && g_barcodeClientDlg != nullptr &&
           g_barcodeClientDlg->isVisible();
}

void CMainWindowGuestPanels::RestartPaymentRefresh() {
    if (g_guestInfoDlg != nullptr)
        g_guestInfoDlg->RequestRefresh();
}

/*
 * Answers the event list's questions about the guest panels from the global payment and ticket
 * panel pointers; a missing panel counts as hidden.
 */
#include "app/mainwindow/CMainWindowGuestPanels.h"

#include "guest/issuing/CBarcodeClientDlg.h"
#include "guest/panel/CGuestInfoDlg.h"

bool CMainWindowGuestPanels::MayPopUpPayment() const {
    return g_guestInfoDlg != nullptr && !g_guestInfoDlg->isVisible() && g_barcodeClientDlg != nullptr &&
           g_barcodeClientDlg->isVisible();
}

std::uint32_t CMainWindowGuestPanels::LastTicketGuestId() const {
    // Without a payment panel there is no guest, and the answer is 0.
    return g_guestInfoDlg != nullptr ? g_guestInfoDlg->LastGuestId() : 0;
}

void CMainWindowGuestPanels::RestartPaymentRefresh() {
    if (g_guestInfoDlg != nullptr)
        g_guestInfoDlg->RequestRefresh();
}

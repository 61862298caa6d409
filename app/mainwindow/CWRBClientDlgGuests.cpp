// The guest payment panel in the main window: its creation, the supervisor's login and the payments
// that other screens book through the main window.
#include "app/login/CStoredSession.h"
#include "app/login/LoginTexts.h"
#include "app/mainwindow/CMainWindowGuestPanels.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/shell/CAppObjects.h"
#include "common/CLanguageTable.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "guest/payments/CPaymentDesk.h"
#include "guest/supervisor/CServerSupervisorLogin.h"
#include "net/ServerConnections.h"
#include "ui/LanguageTranslation.h"
#include "views/events/IEventGuestPanels.h"

#include <QComboBox>

// Needs the login to have run first, because the discount choices come from m_guestPreferences,
// which RunLoginLoop fills. The panel is adopted into g_appObjects, translated, and then given its
// callbacks and data. Only after that is the guest panels object handed to the event views.
void CWRBClientDlg::CreateGuestPanel() {
    auto* guestInfo = g_appObjects->Adopt(g_guestInfoDlg, new CGuestInfoDlg(this));
    TranslateWindow(g_languageTable, guestInfo);
    // Each total is looked up on its own, so a panel that lacks one of them still gets the big
    // font on the other.
    for (const int id : {CGuestInfoDlg::kIdTotalDue, CGuestInfoDlg::kIdTotalPaid}) {
        if (QWidget* total = guestInfo->Item(id))
            total->setFont(*g_bigFont);
    }
    if (auto* discounts = guestInfo->ItemAs<QComboBox>(CGuestInfoDlg::kIdExtraDiscount)) {
        for (const std::string& choice : GuestDiscountChoices(m_guestPreferences))
            discounts->addItem(QString::fromStdString(choice));
        discounts->setCurrentIndex(0);
    }
    // The panel calls back into this window for each supervisor login it needs. Every attempt is
    // checked against the server through SupervisorLogsIn.
    guestInfo->SetSupervisorLogin([this](const std::string& name, const std::string& password) {
        return SupervisorLogsIn(name, password);
    });
    guestInfo->SetCardServiceCaFile(CStoredSession::TrustedCaFile(m_connection.sessionName));
    guestInfo->LoadOriginLists();
    // The window owns the guest panels object. SetEventGuestPanels receives only the raw pointer,
    // so the object lives as long as m_guestPanels holds it.
    m_guestPanels = std::make_unique<CMainWindowGuestPanels>();
    SetEventGuestPanels(m_guestPanels.get());
}

bool CWRBClientDlg::SupervisorLogsIn(const std::string& name, const std::string& password) const {
    // Builds a new login for each call from the connection settings as they stand now, proxy
    // included. It adds the session's trusted CA file and the TLS requirement of the main server
    // connection, so a setting changed since the last attempt counts at once.
    CServerSupervisorLogin login(
        {m_connection.host, m_connection.port, m_connection.useProxy, m_connection.proxyHost,
         m_connection.proxyPort, m_connection.proxyUser, m_connection.proxyPassword,
         CStoredSession::TrustedCaFile(m_connection.sessionName), g_serverConnection.IsTlsRequired()});
    return login.LogsIn(name, password);
}

bool CWRBClientDlg::RecordUserPayment(std::uint32_t userId, std::int32_t amount) {
    // The user editor books its payments through this method, as set up in CreatePanels.
    return RecordUserPaymentAtDesk(this, userId, amount);
}

std::uint32_t CWRBClientDlg::LastGuestId() const {
    // Gives 0 while the guest panel has not been created.
    return g_guestInfoDlg != nullptr ? g_guestInfoDlg->LastGuestId() : 0;
}

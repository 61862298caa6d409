// The main window's menus and menu commands, and its closing.
#include "app/download/ControllerDownloadCalls.h"
#include "app/login/CLoginConsole.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/MainMenus.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/mainwindow/MainWindowStatements.h"
#include "app/mainwindow/WindowPlacement.h"
#include "app/panels/CAreaCapacityDlg.h"
#include "app/panels/CDoorOpenDlg.h"
#include "app/panels/CFirmVehiclesDlg.h"
#include "app/shell/CAboutDlg.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "guest/BonusStickerMenu.h"
#include "guest/CGuestClientDlg.h"
#include "guest/issuing/CBarcodeClientDlg.h"
#include "net/CQuerySequence.h"
#include "net/ServerConnections.h"
#include "platform/qt/IMessageBox.h"
#include "reports/ReportMenuCommands.h"
#include "ui/LanguageTranslation.h"
#include "views/frame/SaveFrame.h"

#include <map>

#include <QMenuBar>

namespace {

// Slot of the server connection that the logout event is written on.
constexpr int kEventSlot = 0;

// Tolerates null because the panels exist only once the user interface has been built after login.
void ShowPanel(QWidget* panel) {
    if (panel != nullptr)
        panel->show();
}

} // namespace

void CWRBClientDlg::LoadMainMenu() {
    // The menu template is chosen from the view and edit rights. The bar is built first, since
    // translating works on the items that now exist.
    BuildMenuBar(*m_menuBar, MainMenuTemplate(MainMenuIdForRights(g_viewRights, g_editRights)));
    TranslateMenu(g_languageTable, m_menuBar);
}

void CWRBClientDlg::LoadDownloadMenu() {
    // Builds the bar the same way from the fixed download template, replacing the main menu.
    BuildMenuBar(*m_menuBar, MainMenuTemplate(kMenuDownload));
    TranslateMenu(g_languageTable, m_menuBar);
}

// Report commands are looked up first in a table that is built once, on the first call. Other
// commands go through the switch, and unknown ids are ignored.
void CWRBClientDlg::OnMenuCommand(int commandId) {
    using Handler = void (*)(QWidget*);
    static const std::map<int, Handler> kReports = {
        {kCommandSumIncomings, RunSumIncomings},
        {kCommandSumIncomingsByEmail, RunSumIncomingsByEmail},
        {kCommandBonusParkingReport, RunBonusParkingReport},
        {kCommandUserList, RunUserList},
        {kCommandFireAlarmUserList, RunFireAlarmUserList},
        {kCommandWorkersLastAccess, RunWorkersLastAccess},
        {kCommandParkingTicketListInFreeTime, RunParkingTicketListInFreeTime},
        {kCommandParkingTicketListOverFreeTime, RunParkingTicketListOverFreeTime},
        {kCommandGuestReport, RunGuestReport},
        {kCommandCloseOpenedGuests, RunCloseOpenedGuests},
        {kCommandGuestStatistics, RunGuestStatistics},
        {kCommandExternalServerReport, RunExternalServerReport},
        {kCommandVehicleStatistics, RunVehicleStatistics},
        {kCommandEventExportToNexOnTime, RunEventExportToNexOnTime},
        {kCommandAreaSumReport, RunAreaSumReport},
        {kCommandBonusStickers, RunBonusStickers},
    };
    if (const auto report = kReports.find(commandId); report != kReports.end()) {
        // The vehicle statistics count the events the filter rules of the events view select.
        if (commandId == kCommandVehicleStatistics)
            RefreshCurrentFilterSql();
        // Each report runs with this window as its parent.
        report->second(this);
        return;
    }
    switch (commandId) {
    case kCommandAbout:
        ShowAbout();
        break;
    case kCommandLogout:
        OnLogout();
        break;
    case kCommandShowLoginConsole:
        ShowLoginConsole();
        break;
    case kCommandExit:
        OnClose();
        break;
    case kCommandRecordMessage:
        m_screens.eventNote(this, PersonText());
        break;
    case kCommandShowAreaOccupationWindow:
        ShowPanel(g_areaCapacityDlg);
        break;
    case kCommandShowArmbandWindow:
        ShowPanel(g_barcodeClientDlg);
        break;
    case kCommandShowGuestCardWindow:
        ShowPanel(g_guestClientDlg);
        break;
    case kCommandShowManualOpenWindow:
        ShowPanel(g_doorOpenDlg);
        break;
    case kCommandShowFirmVehicleOccupationWindow:
        ShowPanel(g_firmVehiclesDlg);
        break;
    case kCommandAbortDownload:
        AbortControllerDownload();
        break;
    default:
        break;
    }
}

void CWRBClientDlg::ShowAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CWRBClientDlg::ShowLoginConsole() {
    CLoginConsole console;
    console.SetInitialText(g_consoleLogText);
    console.SetOwnerWindow(this);
    console.DoModal();
}

void CWRBClientDlg::OnLogout() {
    // The flag is set only for the length of OnClose, so that OnClose treats this close as a
    // logout. It is reset afterwards so that a refused close does not leave a logout pending.
    m_logoutRequested = true;
    OnClose();
    m_logoutRequested = false;
}

void CWRBClientDlg::OnClose() {
    // The maximized state is stored first, so it is kept even when the close is then refused.
    StoreWindowMaximized(isMaximized());
    if (IsDownloadRunning()) {
        plat::ShowMessage(this, "Downloading in progress!", "KorvantaClient");
        return;
    }
    // LeaveCurrentView can refuse the close as well. In that case nothing below runs and the
    // window stays open.
    if (!LeaveCurrentView(false))
        return;
    // A save of the own row on the way out turns this close into the logout it asked for.
    const bool logout = m_logoutRequested || m_reloginRequested;
    // The logout's own save has run: the next login of this process starts without one pending.
    m_reloginRequested = false;
    g_reloginPending = false;
    // The logout event goes to the server before the dialog ends. The restart, for a logout, comes
    // last, once m_closed is set.
    WriteLogoutEvent();
    EndDialog(plat::kIdCancel);
    m_closed = true;
    if (logout && m_screens.restartProgram)
        m_screens.restartProgram();
}

bool CWRBClientDlg::LogOutIfReloginRequested() {
    // Returns true only when the window really closed. The caller uses this to stop its work on a
    // window that is gone.
    if (!m_reloginRequested)
        return false;
    OnLogout();
    if (m_closed)
        return true;
    // Closing was refused (a download runs): saves go on as usual, and the next leave logs out.
    g_reloginPending = false;
    return false;
}

std::string CWRBClientDlg::PersonText() const {
    // Uses the operator's person name, and falls back to the login name when that name is
    // kNotAvailable.
    return g_operatorPersonName != kNotAvailable ? g_operatorPersonName : m_connection.login;
}

void CWRBClientDlg::WriteLogoutEvent() {
    // Closing goes on whether the server takes the event or not.
    CQuerySequence sequence(g_serverConnection, kEventSlot);
    // The event is written only when the event slot opens, and the query's result is ignored.
    if (sequence.Open())
        sequence.Query(LogoutEventStatement(PersonText()));
}

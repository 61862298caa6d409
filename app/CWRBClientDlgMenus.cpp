// The main window's menus and menu commands, and its closing.
#include "app/CAboutDlg.h"
#include "app/CAreaCapacityDlg.h"
#include "app/CDoorOpenDlg.h"
#include "app/CFirmVehiclesDlg.h"
#include "app/CLoginConsole.h"
#include "app/CWRBClientDlg.h"
#include "app/ControllerDownloadCalls.h"
#include "app/MainMenus.h"
#include "app/MainWindowGlobals.h"
#include "app/MainWindowStatements.h"
#include "app/WindowPlacement.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "guest/BonusStickerMenu.h"
#include "net/CQuerySequence.h"
#include "net/ServerConnections.h"
#include "platform/qt/IMessageBox.h"
#include "reports/ReportMenuCommands.h"
#include "ui/LanguageTranslation.h"

#include <map>

#include <QAction>
#include <QMenuBar>

namespace {

// The query slot used to write the logout event.
constexpr int kEventSlot = 0;

// A null panel is ignored.
void ShowPanel(QWidget* panel) {
    if (panel != nullptr)
        panel->show();
}

} // namespace

void CWRBClientDlg::LoadMainMenu() {
    BuildMenuBar(*m_menuBar, MainMenuTemplate(MainMenuIdForRights(g_viewRights, g_editRights)));
    TranslateMenu(g_languageTable, m_menuBar);
    // The armband and guest card panels are not built yet: their items show greyed.
    for (QAction* action : m_menuBar->findChildren<QAction*>()) {
        const int command = action->data().isValid() ? action->data().toInt() : 0;
        if (command == kCommandShowArmbandWindow || command == kCommandShowGuestCardWindow)
            action->setEnabled(false);
    }
}

void CWRBClientDlg::LoadDownloadMenu() {
    // The whole bar is replaced by the download menu, and LoadMainMenu builds the operator's bar
    // again.
    BuildMenuBar(*m_menuBar, MainMenuTemplate(kMenuDownload));
    TranslateMenu(g_languageTable, m_menuBar);
}

void CWRBClientDlg::OnMenuCommand(int commandId) {
    using Handler = void (*)(QWidget*);
    // The table is built once. Report commands are looked up here before the switch below.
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
        {kCommandExternalServerReport, RunExternalServerReport},
        {kCommandVehicleStatistics, RunVehicleStatistics},
        {kCommandEventExportToNexOnTime, RunEventExportToNexOnTime},
        {kCommandAreaSumReport, RunAreaSumReport},
        {kCommandBonusStickers, RunBonusStickers},
    };
    if (const auto report = kReports.find(commandId); report != kReports.end()) {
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
        // The event note screen receives the operator's display name.
        m_screens.eventNote(this, PersonText());
        break;
    case kCommandShowAreaOccupationWindow:
        ShowPanel(g_areaCapacityDlg);
        break;
    case kCommandShowArmbandWindow:
    case kCommandShowGuestCardWindow:
        break; // panels not built yet: an empty one is not opened
    case kCommandShowManualOpenWindow:
        ShowPanel(g_doorOpenDlg);
        break;
    case kCommandShowFirmVehicleOccupationWindow:
        ShowPanel(g_firmVehiclesDlg);
        break;
    case kCommandAbortDownload:
        // This only raises the abort flag; the running download reads it.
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
    // The flag lasts only for this OnClose call, where it asks for a restart. It is cleared
    // afterwards even when the close is refused.
    m_logoutRequested = true;
    OnClose();
    m_logoutRequested = false;
}

void CWRBClientDlg::OnClose() {
    // The maximized state is stored before any check, so it is saved even when the close is
    // refused.
    StoreWindowMaximized(isMaximized());
    // Closing is refused while a controller download runs, with a message to the operator.
    if (IsDownloadRunning()) {
        plat::ShowMessage(this, "Downloading in progress!", "KorvantaClient");
        return;
    }
    // A view that declines to be left cancels the close.
    if (!LeaveCurrentView(false))
        return;
    WriteLogoutEvent();
    EndDialog(plat::kIdCancel);
    // The program restarts only for a logout and only when a restart callback was given.
    if (m_logoutRequested && m_screens.restartProgram)
        m_screens.restartProgram();
}

std::string CWRBClientDlg::PersonText() const {
    // When the person name is kNotAvailable, the connection's login name is used instead.
    return g_operatorPersonName != kNotAvailable ? g_operatorPersonName : m_connection.login;
}

void CWRBClientDlg::WriteLogoutEvent() {
    // Closing goes on whether the server takes the event or not.
    CQuerySequence sequence(g_serverConnection, kEventSlot);
    // The event query runs only if slot 0 opened.
    if (sequence.Open())
        sequence.Query(LogoutEventStatement(PersonText()));
}

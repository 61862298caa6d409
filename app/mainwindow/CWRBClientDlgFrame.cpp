// The main window's frame: its placement from one run to the next, the first show with the docked
// panels, and the door lists of the event and users views.
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/DoorLists.h"
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/WindowPlacement.h"
#include "app/panels/CAreaCapacityDlg.h"
#include "app/panels/CDoorOpenDlg.h"
#include "app/panels/CFirmVehiclesDlg.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "editors/departments/CDepartmentEditDlg.h"
#include "editors/doorgroups/CDoorGroupEditDlg.h"
#include "editors/doorgroups/CDoorGroupGuestEditDlg.h"
#include "editors/users/CUserEditDlg.h"
#include "editors/users/CUserInfoDlg.h"
#include "editors/weeks/CTimezoneEditDlg.h"
#include "editors/weeks/CWorkGroupEditDlg.h"
#include "guest/issuing/CBarcodeClientDlg.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "guest/registration/CGuestClientDlg.h"
#include "net/CQuerySequence.h"
#include "net/CSqlRow.h"
#include "net/DoorGroupQueries.h"
#include "net/ServerConnections.h"
#include "ui/controls/CMessageBar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The first showEvent restores the stored placement, lays out the window, docks each existing
// panel, and queues the operator's panels to appear one event-loop turn later. After that,
// m_firstShowDone lets moveEvent and resizeEvent store the position and size while the window is
// neither maximized nor minimized. ReloadDoorLists connects to the server and runs the door query
// on slot kDoorListSlot. It fills both filter-bar trees from the rows built by BuildDoorListRows,
// with the operator's door-group rules passed in when a group is set. Errors go to the message
// bar, if one exists, for kErrorMs.
constexpr int kDoorListSlot = 0;
constexpr int kErrorMs = 3000;
constexpr std::uint32_t kAllRuleBits = 0xFFFFFFFF;

// The bits of the operator's visible-window flags.
constexpr std::uint32_t kAreaCapacityWindow = 0x1;
constexpr std::uint32_t kTicketIssuingWindow = 0x2;
constexpr std::uint32_t kGuestCardWindow = 0x4;
constexpr std::uint32_t kManualOpenWindow = 0x8;
constexpr std::uint32_t kFirmVehiclesWindow = 0x10;

void ShowError(const char* key) {
    if (g_messageBar != nullptr)
        g_messageBar->Show(g_languageTable.GetText(key), true, kErrorMs);
}

// Panels not yet created are null in the list and are skipped.
void DockEveryPanel() {
    const std::initializer_list<CDockedPanel*> panels = {
        g_userEditDlg,      g_userInfoDlg,      g_guestInfoDlg,          g_departmentEditDlg,
        g_workGroupEditDlg, g_doorGroupEditDlg, g_doorGroupGuestEditDlg, g_timezoneEditDlg,
        g_barcodeClientDlg, g_guestClientDlg,   g_areaCapacityDlg,       g_doorOpenDlg,
        g_firmVehiclesDlg};
    for (CDockedPanel* panel : panels) {
        if (panel != nullptr)
            panel->DockToMainList();
    }
}

// Each panel is shown only when its bit is set in g_visibleWindowFlags; for example, flags 0x6
// show the ticket-issuing and guest-card panels and no others.
void ShowPanelsOfTheOperator() {
    const std::pair<std::uint32_t, QWidget*> panels[] = {{kTicketIssuingWindow, g_barcodeClientDlg},
                                                         {kGuestCardWindow, g_guestClientDlg},
                                                         {kAreaCapacityWindow, g_areaCapacityDlg},
                                                         {kFirmVehiclesWindow, g_firmVehiclesDlg},
                                                         {kManualOpenWindow, g_doorOpenDlg}};
    for (const auto& [bit, panel] : panels) {
        if ((g_visibleWindowFlags & bit) != 0 && panel != nullptr)
            panel->show();
    }
}

// Uses each screen's full geometry, while the primary screen below contributes its available area.
std::vector<QRect> ScreenRects() {
    std::vector<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens())
        rects.push_back(screen->geometry());
    return rects;
}

} // namespace

void CWRBClientDlg::showEvent(QShowEvent* event) {
    plat::DialogBase::showEvent(event);
    // The restore and docking run once; later shows only call the base handler.
    if (m_firstShowDone)
        return;
    m_firstShowDone = true;
    RestorePlacement();
    RecalcLayout();
    DockEveryPanel();
    // The panels are shown once this window is: a window manager then knows them as this window's
    // tool windows and keeps them above it.
    QTimer::singleShot(0, this, ShowPanelsOfTheOperator);
}

void CWRBClientDlg::RestorePlacement() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024 by 768 area at the origin is assumed.
    const QRect primaryArea = primary != nullptr ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
    const WindowPlacement placement =
        ChooseWindowPlacement(ReadStoredPlacement(), primaryArea, ScreenRects());
    setGeometry(placement.geometry);
    // A maximized placement also clears the minimized bit, and a normal one clears both bits, so
    // the restored window never starts minimized.
    setWindowState(placement.maximized ? (windowState() | Qt::WindowMaximized) & ~Qt::WindowMinimized
                                       : windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
}

// Stores the position only after the first show and only in the normal state, so a maximized or
// minimized frame never overwrites the stored normal position.
void CWRBClientDlg::moveEvent(QMoveEvent* event) {
    plat::DialogBase::moveEvent(event);
    // The message bar is a child laid over the window: it moves with it.
    if (m_firstShowDone && !isMaximized() && !isMinimized())
        StoreWindowPosition(frameGeometry().topLeft());
}

void CWRBClientDlg::resizeEvent(QResizeEvent* event) {
    plat::DialogBase::resizeEvent(event);
    if (m_firstShowDone && !isMaximized() && !isMinimized())
        StoreWindowSize(frameGeometry().size());
}

void CWRBClientDlg::ReloadDoorLists() {
    QTreeWidget* doorFilter = m_filterBar != nullptr ? m_filterBar->DoorFilterList() : nullptr;
    QTreeWidget* nodes = m_filterBar != nullptr ? m_filterBar->DownloadNodeList() : nullptr;
    if (doorFilter == nullptr || nodes == nullptr)
        return;
    if (!g_serverConnection.Connect()) {
        ShowError("message_errorConnect");
        return;
    }
    // The trees are cleared only after the connection succeeds; any later query failure leaves
    // both trees empty.
    doorFilter->clear();
    nodes->clear();
    std::optional<std::vector<CDoorAccessRule>> rules;
    // With no operator door group (id 0), rules stays empty and BuildDoorListRows gets no rules.
    if (g_operatorDoorGroupId != 0)
        rules = GetDoorGroupRules(kDoorListSlot, g_operatorDoorGroupId, 0, kAllRuleBits);

    CQuerySequence sequence(g_serverConnection, kDoorListSlot);
    if (!sequence.OpenSlot()) {
        ShowError("message_errorSQLConnect");
        return;
    }
    if (!sequence.Query(kDoorListStatement)) {
        ShowError("message_errorSQLQuery");
        return;
    }
    if (!sequence.GetResult()) {
        ShowError("message_errorSQLGetResult");
        return;
    }
    std::vector<DoorListSource> doors;
    for (CSqlRow row; sequence.FetchRow(row);)
        doors.push_back({row.Unsigned(0), row.Text(1), row.Signed(3) != 0});
    const DoorListRows lists =
        BuildDoorListRows(doors, g_languageTable.GetText("doorfilter_systemMessages"), rules);
    // Every row is added checked, in the order BuildDoorListRows returned it.
    for (const DoorListRow& row : lists.doorFilter)
        CFilterBar::AddCheckRow(doorFilter, QString::fromStdString(row.text), row.doorId, true);
    for (const DoorListRow& row : lists.downloadNodes)
        CFilterBar::AddCheckRow(nodes, QString::fromStdString(row.text), row.doorId, true);
}

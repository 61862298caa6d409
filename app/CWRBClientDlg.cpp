/*
 * Builds the main window. A menu bar sits above a client area that holds the list control and one
 * hidden tool button per catalogue view. Menu commands are dispatched by id, first to report
 * runners and then to panels or dialogs. Pressing a view button hides every view widget, shows the
 * chosen view's widgets and lays the window out again. RecalcLayout places the button bar, flows
 * the view widgets under the list and sizes the list. TearDown releases the input observer,
 * console, windows, connections and WinSock, and it does this only once.
 */
#include "app/CWRBClientDlg.h"

#include "app/CAboutDlg.h"
#include "app/CAppObjects.h"
#include "app/CAreaCapacityDlg.h"
#include "app/CButtonBar.h"
#include "app/CDoorOpenDlg.h"
#include "app/CFirmVehiclesDlg.h"
#include "app/CFlowLayout.h"
#include "app/CLoginConsole.h"
#include "app/CMainWindowClient.h"
#include "app/HeaderBand.h"
#include "app/MainMenus.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowGlobals.h"
#include "app/ViewCatalogue.h"
#include "common/CLanguageTable.h"
#include "common/DateTime.h"
#include "common/OperatorSession.h"
#include "guest/BonusStickerMenu.h"
#include "guest/CBarcodeClientDlg.h"
#include "guest/CGuestClientDlg.h"
#include "net/NetworkStartup.h"
#include "net/ServerConnections.h"
#include "platform/qt/ClockDateTime.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/InputObserver.h"
#include "reports/ReportMenuCommands.h"
#include "ui/LanguageTranslation.h"
#include "ui/ThemeColour.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/buttons/CToolButton.h"
#include "ui/controls/CMessageBar.h"
#include "ui/list/CMyListCtrl.h"

#include <map>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

// The destructor clears this pointer only when it still points at the window being destroyed.
CWRBClientDlg* g_mainDlg = nullptr;

namespace {

constexpr float kViewButtonFactor = 0.8f;
// These pixels are taken off the list's width and height and off the flow's width.
constexpr int kScrollBarRoom = 12;
constexpr int kFlowReserve = 192;
// These bits are tested against g_editRights to decide whether the edit buttons are shown.
constexpr int kEditOperatorsRight = 0x4;
constexpr int kEditWorkGroupsRight = 0x100;

// These values are compared with g_currentView, which also indexes kViewCatalogue. Views not named
// here show no view widgets beyond the save-and-reload button.
enum View {
    kViewEvents = 0,
    kViewValidParkingTickets = 1,
    kViewWorktime = 5,
    kViewDepartments = 8,
    kViewWorkGroups = 9,
    kViewUsers = 10,
    kViewDoorGroups = 14,
    kViewOperators = 15,
};

// A view widget under the list, in the order of the rows, with the extra gap after it.
struct FlowEntry {
    QWidget* widget;
    int extraGap;
};

// The list is rebuilt on each call from the current globals, so any entry may be null. Both
// RecalcLayout and HideViewWidgets walk it in this order.
std::vector<FlowEntry> ViewWidgetFlow() {
    return {{g_saveAndReloadButton, 4},   {g_pageStartEdit, 0},
            {g_pageSizeCombo, 4},         {g_dateFromPicker, 0},
            {g_dateToPicker, 4},          {g_autoDateCheck, 4},
            {g_todayButton, 4},           {g_todayBackButton, 0},
            {g_todayForwardButton, 4},    {g_lastClosedMonthButton, 4},
            {g_lastClosedBackButton, 0},  {g_lastClosedForwardButton, 4},
            {g_filterButton, 4},          {g_showDuplicatesCheck, 4},
            {g_doorFilterButton, 4},      {g_openEntranceButton, 0},
            {g_openExitButton, 4},        {g_printTicketButton, 4},
            {g_downloadUsersButton, 4},   {g_downloadSelectedUsersButton, 4},
            {g_computationButton, 4},     {g_editRightTemplatesButton, 4},
            {g_editBusServicesButton, 4}, {g_editWorktimeMonthEndsButton, 4},
            {g_editNtakProgramsButton, 4}};
}

// Null is ignored, so lists of widgets that may not exist yet can be passed straight in.
void Show(QWidget* widget, bool visible = true) {
    if (widget != nullptr)
        widget->setVisible(visible);
}

// Copies the date and time fields one by one into a SYSTEMTIME.
SYSTEMTIME ToSystemTime(const QDateTime& time) {
    SYSTEMTIME result;
    const QDate date = time.date();
    const QTime clock = time.time();
    result.wYear = static_cast<std::uint16_t>(date.year());
    result.wMonth = static_cast<std::uint16_t>(date.month());
    // Qt numbers Monday to Sunday as 1 to 7, while SYSTEMTIME uses 0 for Sunday. The modulo maps
    // Sunday, 7, to 0 and leaves Monday to Saturday as 1 to 6.
    result.wDayOfWeek = static_cast<std::uint16_t>(date.dayOfWeek() % 7);
    result.wDay = static_cast<std::uint16_t>(date.day());
    result.wHour = static_cast<std::uint16_t>(clock.hour());
    result.wMinute = static_cast<std::uint16_t>(clock.minute());
    result.wSecond = static_cast<std::uint16_t>(clock.second());
    result.wMilliseconds = static_cast<std::uint16_t>(clock.msec());
    return result;
}

} // namespace

CWRBClientDlg::CWRBClientDlg(QWidget* parent)
    : plat::DialogBase(parent, Qt::Window), m_menuBar(new QMenuBar(this)),
      m_client(new CMainWindowClient(this)), m_list(new CMyListCtrl(m_client)) {
    setWindowTitle(QStringLiteral("KorvantaClient"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // As the layout's menu bar, it sits above the client area and outside its height.
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_client);
    // The window's controls use the dialogs' font unless the start-up gives them another.
    m_client->setFont(plat::DialogFont());
    // The client area calls back into RecalcLayout whenever it needs its children placed.
    m_client->SetLayoutHandler([this] { RecalcLayout(); });
    connect(m_menuBar, &QMenuBar::triggered, this, [this](QAction* action) {
        // Only actions that carry data hold a command id; others, such as submenu headers, are
        // ignored.
        if (action->data().isValid())
            OnMenuCommand(action->data().toInt());
    });

    RegisterItem(kIdMainList, m_list);
    // Each view gets one hidden button, stored at its view index and registered under the
    // catalogue's button id. ItemId can then map a pressed button back to its view.
    for (int view = 0; view < kViewCount; ++view) {
        auto* button = new CToolButton(m_client);
        button->SetBaseColour(g_themeColour, kViewButtonFactor);
        button->hide();
        RegisterItem(kViewCatalogue[static_cast<std::size_t>(view)].buttonId, button);
        connect(button, &CToolButton::ViewButtonPressed, this, &CWRBClientDlg::OnViewButtonPressed);
        m_viewButtons[static_cast<std::size_t>(view)] = button;
    }
    resize(1024, 700);
}

CWRBClientDlg::~CWRBClientDlg() {
    // TearDown guards itself, so this call does nothing after InitInstance has already torn the
    // window down.
    TearDown();
    if (g_mainDlg == this)
        g_mainDlg = nullptr;
}

void CWRBClientDlg::TearDown() {
    if (m_tornDown)
        return;
    // The flag is set before any step, so a second call returns at once.
    m_tornDown = true;
    if (m_inputObserver != nullptr)
        qApp->removeEventFilter(m_inputObserver.get());
    m_inputObserver.reset();
    DestroyConsole();
    if (g_appObjects != nullptr)
        g_appObjects->DestroyWindows();
    // The message box handler is dropped before the disconnects, so they cannot reach this window
    // through it.
    g_serverConnection.SetMessageBoxHandler(nullptr);
    g_serverConnection.Disconnect();
    g_monitorConnection.Disconnect();
    // WinSock is cleaned up last, after both connections have disconnected.
    WinSockCleanup();
}

CToolButton* CWRBClientDlg::ViewButton(int view) const {
    // An index outside 0 to kViewCount - 1 gives nullptr.
    if (view < 0 || view >= kViewCount)
        return nullptr;
    return m_viewButtons[static_cast<std::size_t>(view)];
}

// Both are empty, so the dialog's default accept and cancel do nothing; closing goes through
// OnClose.
void CWRBClientDlg::OnOK() {}

void CWRBClientDlg::OnCancel() {}

void CWRBClientDlg::OnClose() {
    EndDialog(plat::kIdCancel);
}

void CWRBClientDlg::LoadMainMenu() {
    // The menu template is chosen from the operator's view and edit rights, then translated.
    BuildMenuBar(*m_menuBar, MainMenuTemplate(MainMenuIdForRights(g_viewRights, g_editRights)));
    TranslateMenu(g_languageTable, m_menuBar);
}

void CWRBClientDlg::OnMenuCommand(int commandId) {
    using Handler = void (*)(QWidget*);
    // The table is built once, on the first call. Report commands are looked up here before the
    // switch below.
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
    case kCommandShowLoginConsole:
        ShowLoginConsole();
        break;
    case kCommandExit:
        OnClose();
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
    default:
        // Logout and the event note come with their own screens.
        break;
    }
}

// A null panel is ignored.
void CWRBClientDlg::ShowPanel(QWidget* panel) {
    if (panel != nullptr)
        panel->show();
}

void CWRBClientDlg::ShowAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CWRBClientDlg::ShowLoginConsole() {
    // The console opens modally with the log text gathered so far.
    CLoginConsole console;
    console.SetInitialText(g_consoleLogText);
    console.SetOwnerWindow(this);
    console.DoModal();
}

void CWRBClientDlg::OnHookedMessage(const plat::HookedInput& /*input*/) {
    // The dispatcher of clicks, keys and the exports comes with the main window's buttons.
}

// Starts with the client area below the header band and then gives room to the button bar. A
// horizontal bar pushes the top down by its height, and a vertical one pushes the left edge right
// by its width. For example, a horizontal bar 40 high moves the top to kHeaderBandHeight + 40.
QRect CWRBClientDlg::GetListRect() const {
    const int width = m_client->width();
    const int height = m_client->height();
    QRect area(0, kHeaderBandHeight, width, height - kHeaderBandHeight);
    if (g_buttonBar != nullptr) {
        if (g_buttonBar->FitsHorizontally(width, height - kHeaderBandHeight))
            area.setTop(area.top() + g_buttonBar->GetSize().height());
        else
            area.setLeft(area.left() + g_buttonBar->GetSize().width());
    }
    // setBottom keeps the top, so the height shrinks by the filter area under the list.
    area.setBottom(area.bottom() - m_filterAreaHeight);
    return area;
}

void CWRBClientDlg::RecalcLayout() {
    const int width = m_client->width();
    const int height = m_client->height();
    if (g_buttonBar != nullptr) {
        // The bar is horizontal when it fits across the width, and otherwise it runs down the left
        // side; GetListRect repeats the same test.
        if (g_buttonBar->FitsHorizontally(width, height - kHeaderBandHeight))
            g_buttonBar->LayoutHorizontal(0, kHeaderBandHeight, width);
        else
            g_buttonBar->LayoutVertical(0, kHeaderBandHeight, height - kHeaderBandHeight);
    }
    // Zeroing the filter height first makes GetListRect return the full area that the flow is
    // measured from.
    m_filterAreaHeight = 0;
    QRect list = GetListRect();
    {
        // The flow's width leaves out the scroll bar room, the same as the list's width.
        CFlowLayout flow(list.left(), list.bottom() + 1, list.width() - kScrollBarRoom, kFlowReserve, 2, 4);
        for (const FlowEntry& entry : ViewWidgetFlow())
            flow.Add(entry.widget, entry.extraGap);
        // The card-learning widgets join the flow only while the mode combo is visible, which
        // ShowViewWidgets arranges for the users view.
        if (g_cardLearningModeCombo != nullptr && g_cardLearningModeCombo->isVisibleTo(m_client)) {
            flow.Add(g_cardLearningModeCombo, 4);
            flow.Add(g_cardLearningReaderCombo, 4, true);
            flow.Add(g_cardLearningCountEdit, 4, true);
        }
        // Once the flow knows its height, the list rect is computed again so the list ends above
        // the view widgets.
        m_filterAreaHeight = flow.TotalHeight();
        list = GetListRect();
        m_list->setGeometry(list.left(), list.top(), list.width() - kScrollBarRoom,
                            list.height() - kScrollBarRoom);
        if (g_doorFilterButton != nullptr) {
            // Both popups sit just above the door filter button's planned place. The y value of
            // anchor.y - 1 - height makes a popup end above the button's top edge.
            const QPoint anchor = flow.PlannedPosition(g_doorFilterButton);
            for (QWidget* popup :
                 {static_cast<QWidget*>(g_doorFilterList), static_cast<QWidget*>(g_downloadNodeList)}) {
                if (popup != nullptr)
                    popup->move(anchor.x(), anchor.y() - 1 - popup->height());
            }
        }
    }
    // The client area is repainted after every layout pass.
    m_client->update();
}

// Stores the pickers' current values as the event date range and ticks the automatic-date box.
void CWRBClientDlg::SaveDateRangeAndCheckAuto() {
    if (g_dateFromPicker != nullptr)
        m_eventDateFrom = ToSystemTime(g_dateFromPicker->dateTime());
    if (g_dateToPicker != nullptr)
        m_eventDateTo = ToSystemTime(g_dateToPicker->dateTime());
    if (g_autoDateCheck != nullptr)
        g_autoDateCheck->setChecked(true);
}

void CWRBClientDlg::SetEventDateRangeToToday(bool fromNow) {
    const QDateTime now = plat::CurrentLocalDateTime();
    // With fromNow, the start is the current time to the second with milliseconds dropped;
    // otherwise it is midnight. The end is always 23:59:59 of today.
    const QDateTime from =
        fromNow ? QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()))
                : QDateTime(now.date(), QTime(0, 0));
    if (g_dateFromPicker != nullptr)
        g_dateFromPicker->setDateTime(from);
    if (g_dateToPicker != nullptr)
        g_dateToPicker->setDateTime(QDateTime(now.date(), QTime(23, 59, 59)));
}

// The save-and-reload button is kept out of the loop, so it stays visible in every view.
void CWRBClientDlg::HideViewWidgets() {
    for (const FlowEntry& entry : ViewWidgetFlow()) {
        if (entry.widget != g_saveAndReloadButton)
            Show(entry.widget, false);
    }
    // The learning controls and both popups are hidden as well, although they are not in the flow
    // list.
    for (QWidget* widget :
         {static_cast<QWidget*>(g_cardLearningModeCombo), static_cast<QWidget*>(g_cardLearningReaderCombo),
          static_cast<QWidget*>(g_cardLearningCountEdit), static_cast<QWidget*>(g_doorFilterList),
          static_cast<QWidget*>(g_downloadNodeList)})
        Show(widget, false);
}

void CWRBClientDlg::ShowViewWidgets(int view) {
    switch (view) {
    case kViewEvents: {
        for (QWidget* widget :
             {static_cast<QWidget*>(g_autoDateCheck), static_cast<QWidget*>(g_dateFromPicker),
              static_cast<QWidget*>(g_dateToPicker), static_cast<QWidget*>(g_todayButton),
              static_cast<QWidget*>(g_todayBackButton), static_cast<QWidget*>(g_todayForwardButton),
              static_cast<QWidget*>(g_doorFilterButton), static_cast<QWidget*>(g_filterButton)})
            Show(widget);
        // The parking buttons appear only with the parking view right. They are enabled only when
        // the operator has a nonzero door group.
        if ((g_viewRights & kParkingRight) != 0) {
            for (QWidget* widget :
                 {static_cast<QWidget*>(g_openEntranceButton), static_cast<QWidget*>(g_openExitButton),
                  static_cast<QWidget*>(g_printTicketButton)}) {
                Show(widget);
                if (widget != nullptr)
                    widget->setEnabled(g_operatorDoorGroupId != 0);
            }
        }
        // The events view starts its range at the current time and saves it at once. The worktime
        // view starts at midnight and does not save it.
        SetEventDateRangeToToday(true);
        SaveDateRangeAndCheckAuto();
        break;
    }
    case kViewUsers:
        for (QWidget* widget :
             {static_cast<QWidget*>(g_pageStartEdit), static_cast<QWidget*>(g_pageSizeCombo),
              static_cast<QWidget*>(g_filterButton), static_cast<QWidget*>(g_showDuplicatesCheck),
              static_cast<QWidget*>(g_cardLearningModeCombo)})
            Show(widget);
        // The download buttons appear only when the node list has at least one top-level node.
        if (g_downloadNodeList != nullptr && g_downloadNodeList->topLevelItemCount() > 0) {
            Show(g_downloadUsersButton);
            Show(g_doorFilterButton);
            Show(g_downloadSelectedUsersButton);
        }
        // Each time the users view opens, the learning controls return to their first entries and
        // a count of 0.
        if (g_cardLearningModeCombo != nullptr)
            g_cardLearningModeCombo->setCurrentIndex(0);
        if (g_cardLearningReaderCombo != nullptr)
            g_cardLearningReaderCombo->setCurrentIndex(0);
        if (g_cardLearningCountEdit != nullptr)
            g_cardLearningCountEdit->setText(QStringLiteral("0"));
        break;
    case kViewOperators:
        Show(g_filterButton);
        // Both operator buttons and the door-group NTAK button depend on the same edit bit.
        Show(g_editRightTemplatesButton, (g_editRights & kEditOperatorsRight) != 0);
        Show(g_editBusServicesButton, (g_editRights & kEditOperatorsRight) != 0);
        break;
    case kViewDoorGroups:
        Show(g_editNtakProgramsButton, (g_editRights & kEditOperatorsRight) != 0);
        break;
    case kViewWorkGroups:
        Show(g_editWorktimeMonthEndsButton, (g_editRights & kEditWorkGroupsRight) != 0);
        break;
    case kViewDepartments:
    case kViewValidParkingTickets:
        Show(g_filterButton);
        break;
    case kViewWorktime:
        for (QWidget* widget :
             {static_cast<QWidget*>(g_dateFromPicker), static_cast<QWidget*>(g_dateToPicker),
              static_cast<QWidget*>(g_todayButton), static_cast<QWidget*>(g_todayBackButton),
              static_cast<QWidget*>(g_todayForwardButton), static_cast<QWidget*>(g_lastClosedMonthButton),
              static_cast<QWidget*>(g_lastClosedBackButton), static_cast<QWidget*>(g_lastClosedForwardButton),
              static_cast<QWidget*>(g_filterButton), static_cast<QWidget*>(g_computationButton)})
            Show(widget);
        SetEventDateRangeToToday(false);
        break;
    default:
        break;
    }
    // Leaving the users view always unticks show-duplicates.
    if (view != kViewUsers && g_showDuplicatesCheck != nullptr)
        g_showDuplicatesCheck->setChecked(false);
}

void CWRBClientDlg::OnViewButtonPressed(CToolButton* button) {
    // Pressing the current view's button again skips the switch and only lays the window out
    // again.
    if (button != m_currentViewButton) {
        HideViewWidgets();
        if (m_currentViewButton != nullptr)
            m_currentViewButton->OnCommand(kViewButtonCommand);
        g_currentView =
            g_buttonBar != nullptr ? g_buttonBar->IndexOfWindow(button) : ViewOfButton(ItemId(button));
        const ViewCatalogueEntry& view = kViewCatalogue[static_cast<std::size_t>(g_currentView)];
        g_viewTitle = g_languageTable.GetText(view.titleKey);
        ShowViewWidgets(g_currentView);
        // The view's rows come with the view itself.
        m_currentViewButton = button;
    }
    // Layout runs on every press because the set of visible widgets may have changed.
    RecalcLayout();
}

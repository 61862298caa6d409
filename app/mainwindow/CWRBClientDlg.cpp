/*
 * Builds the main window's frame, lays out its client area and tears everything down in a fixed
 * order when it ends. The constructor creates the menu bar, the client widget with the main list
 * and one hidden tool button per catalogued view, and sends menu actions to OnMenuCommand.
 * RecalcLayout, reached through the client's layout handler, places the button bar, then the
 * filter bar, then the list in the space GetListRect leaves. TearDown runs at most once, so
 * calling it before the destructor does is harmless.
 */
#include "app/mainwindow/CWRBClientDlg.h"

#include "app/login/CLoginConsole.h"
#include "app/mainwindow/CButtonBar.h"
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CMainWindowClient.h"
#include "app/mainwindow/CMainWindowGuestPanels.h"
#include "app/mainwindow/CMainWindowNeighbours.h"
#include "app/mainwindow/CMainWindowReportHost.h"
#include "app/mainwindow/HeaderBand.h"
#include "app/mainwindow/MainMenus.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/monitor/MonitorThreadControl.h"
#include "app/panels/CAreaCapacityDlg.h"
#include "app/panels/CDoorOpenDlg.h"
#include "app/panels/CFirmVehiclesDlg.h"
#include "app/shell/CAboutDlg.h"
#include "app/shell/CAppObjects.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "guest/bonus/BonusStickerMenu.h"
#include "guest/issuing/CBarcodeClientDlg.h"
#include "guest/registration/CGuestClientDlg.h"
#include "net/NetworkStartup.h"
#include "net/ServerConnections.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/InputObserver.h"
#include "platform/qt/TabRing.h"
#include "platform/qt/WindowTimers.h"
#include "reports/ReportMenuCommands.h"
#include "ui/LanguageTranslation.h"
#include "ui/ThemeColour.h"
#include "ui/buttons/CToolButton.h"
#include "ui/controls/CMessageBar.h"
#include "ui/list/CMyListCtrl.h"
#include "views/events/IEventGuestPanels.h"
#include "views/frame/CMessageBarSink.h"
#include "views/frame/CViewHost.h"
#include "views/frame/ViewCatalogue.h"

#include <map>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QVBoxLayout>

// Stays null until the start-up sets it; the destructor clears it only while it still points at
// this window.
CWRBClientDlg* g_mainDlg = nullptr;

namespace {

constexpr float kViewButtonFactor = 0.2f;
// Pixels taken off the list's width and height in RecalcLayout.
constexpr int kScrollBarRoom = 12;

} // namespace

CWRBClientDlg::CWRBClientDlg(QWidget* parent)
    : plat::DialogBase(parent, Qt::Window | Qt::FramelessWindowHint), m_menuBar(new QMenuBar(this)),
      m_client(new CMainWindowClient(this)), m_list(new CMyListCtrl(m_client)) {
    setWindowTitle(QStringLiteral("KorvantaClient"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_client);
    // The window's controls use the dialogs' font unless the start-up gives them another.
    m_client->setFont(plat::DialogFont());
    // The client calls back into RecalcLayout, so all placement lives in one method.
    m_client->SetLayoutHandler([this] { RecalcLayout(); });
    // Actions without data carry no command id and are ignored.
    connect(m_menuBar, &QMenuBar::triggered, this, [this](QAction* action) {
        if (action->data().isValid())
            OnMenuCommand(action->data().toInt());
    });

    RegisterItem(kIdMainList, m_list);
    m_list->setAccessibleName(QStringLiteral("Lista"));
    // One button per view, registered under that view's catalogue button id and hidden here; index
    // view of m_viewButtons follows the catalogue order.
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
    TearDown();
    if (g_mainDlg == this)
        g_mainDlg = nullptr;
}

void CWRBClientDlg::TearDown() {
    // The flag is set before any step, so a second call, such as the destructor's, does nothing.
    if (m_tornDown)
        return;
    m_tornDown = true;
    // In this order: no input, thread or timer may use a connection after it is closed.
    if (m_viewNeighbours != nullptr)
        SetViewNeighbours(nullptr);
    if (m_guestPanels != nullptr)
        SetEventGuestPanels(nullptr);
    plat::TabRing::SetWindows({});
    if (m_reportHost != nullptr)
        SetReportHost(nullptr);
    if (m_inputObserver != nullptr)
        qApp->removeEventFilter(m_inputObserver.get());
    m_inputObserver.reset();
    // The monitor thread ends before the connections close; one still busy at the bound keeps its own.
    const bool monitorEnded = StopMonitorThread(g_monitorThread);
    if (monitorEnded)
        g_monitorThread = nullptr;
    DestroyConsole();
    if (g_appObjects != nullptr)
        g_appObjects->DestroyWindows();
    m_timers.reset();
    g_serverConnection.SetMessageBoxHandler(nullptr);
    g_serverConnection.Disconnect();
    // A thread still in a command keeps its connection: it is never closed under it.
    if (monitorEnded)
        g_monitorConnection.Disconnect();
    WinSockCleanup();
}

// Returns null for any index outside 0..kViewCount-1 instead of reading past the array.
CToolButton* CWRBClientDlg::ViewButton(int view) const {
    if (view < 0 || view >= kViewCount)
        return nullptr;
    return m_viewButtons[static_cast<std::size_t>(view)];
}

void CWRBClientDlg::OnOK() {}

void CWRBClientDlg::OnCancel() {}

// Starts from the client below the header band, gives the button bar the top strip when it fits
// horizontally or else the left strip, and takes the filter rows off the bottom. Say the client is
// 1000x600, the band 30 high, a horizontal bar 50 high and the filter area 40:
// QRect(0,30,1000,570) has bottom 599, the top moves to 80 and the bottom to 559, leaving
// 1000x480.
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
    area.setBottom(area.bottom() - m_filterAreaHeight);
    return area;
}

void CWRBClientDlg::RecalcLayout() {
    const int width = m_client->width();
    const int height = m_client->height();
    if (g_buttonBar != nullptr) {
        if (g_buttonBar->FitsHorizontally(width, height - kHeaderBandHeight))
            g_buttonBar->LayoutHorizontal(0, kHeaderBandHeight, width);
        else
            g_buttonBar->LayoutVertical(0, kHeaderBandHeight, height - kHeaderBandHeight);
    }
    // Measured first with no filter rows, so the filter bar is laid out against the list's full
    // height; its returned height then shortens the list in the second GetListRect.
    m_filterAreaHeight = 0;
    QRect list = GetListRect();
    if (m_filterBar != nullptr)
        m_filterAreaHeight = m_filterBar->Layout(list.left(), list.bottom() + 1, list.width());
    list = GetListRect();
    m_list->setGeometry(list.left(), list.top(), list.width() - kScrollBarRoom,
                        list.height() - kScrollBarRoom);
    // The clock's place follows the filter rows' height and the filter bar's ClockMinX; without a
    // filter bar both are 0.
    m_client->SetClockPlace(m_filterAreaHeight, m_filterBar != nullptr ? m_filterBar->ClockMinX() : 0);
    m_client->update();
}

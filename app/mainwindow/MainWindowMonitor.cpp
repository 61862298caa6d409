/*
 * Connects the monitor thread's outputs to the main window's widgets. StartMainWindowMonitor puts
 * the message sink, the sound player, the main list, the learned-card counter and the helper
 * callbacks below into the output structs of the event list presenter and the monitor UI, then
 * starts the thread with them. Each helper reaches its dialog or button through a global and does
 * nothing while that global is null. A second call starts nothing, because a running thread
 * returns it early.
 */
#include "app/mainwindow/MainWindowMonitor.h"

#include "app/mainwindow/CButtonBar.h"
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/monitor/CMonitorRuntime.h"
#include "app/monitor/QtSoundPlayer.h"
#include "app/panels/CAreaCapacityDlg.h"
#include "app/panels/CFirmVehiclesDlg.h"
#include "editors/users/CUserInfoDlg.h"
#include "ui/buttons/CToolButton.h"
#include "ui/controls/CMessageBar.h"
#include "views/frame/CMessageBarSink.h"
#include "views/frame/CViewHost.h"
#include "views/frame/MainListView.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace {

// Half a second between the blink phases of the anti-passback button.
constexpr int kBlinkIntervalMs = 500;

// The button is found by using the view's number as an index into the button bar's items. A bar
// with too few items, or an item without a window, is skipped.
void BlinkAntiPassbackButton(bool on) {
    if (g_buttonBar == nullptr)
        return;
    const std::vector<CButtonBarItem>& items = g_buttonBar->Items();
    if (static_cast<std::size_t>(kViewAntiPassBackErrors) >= items.size())
        return;
    if (CToolButton* button = items[static_cast<std::size_t>(kViewAntiPassBackErrors)].window)
        button->SetBlinking(on, kBlinkIntervalMs, false);
}

// Takes the rows by value so they can be moved into the dialog.
void ShowAreaOccupancy(std::vector<CAreaOccupancyRow> areas) {
    if (g_areaCapacityDlg != nullptr)
        g_areaCapacityDlg->ShowOccupancy(std::move(areas));
}

// The monitor's rows come as plain copies on the UI thread; the tree takes them as its items.
void ShowLifeSignals(const std::vector<LifeSignalRow>& rows) {
    if (g_userInfoDlg != nullptr)
        g_userInfoDlg->ShowLifeSignals(LifeSignalItems(rows));
}

void ShowFirmVehicles(std::vector<CFirmOccupancyRow> firms) {
    if (g_firmVehiclesDlg != nullptr)
        g_firmVehiclesDlg->ShowVehicles(std::move(firms));
}

} // namespace

void StartMainWindowMonitor(CWRBClientDlg& mainWindow) {
    // A non-null g_monitorThread means a monitor already runs, so only one thread is ever started
    // from here.
    if (mainWindow.ViewHost() == nullptr || g_monitorThread != nullptr)
        return;
    // The UI halves live as long as the monitor, which lives to the program's end; the player is
    // never destroyed, as its sound system may be gone before the program's last destructors run.
    static CMessageBarSink messages(g_messageBar);
    static QtSoundPlayer* const sounds = new QtSoundPlayer;
    CMyListCtrl& list = mainWindow.ViewHost()->List();
    // The folder name ends in a slash and lies next to the executable.
    const std::string soundFolder = QCoreApplication::applicationDirPath().toStdString() + "/eventsounds/";
    CEventListPresenter::Outputs eventList{messages,
                                           [](const std::string& text) {
                                               if (g_messageBar != nullptr)
                                                   g_messageBar->HideIfShowing(text);
                                           },
                                           *sounds, soundFolder};
    // The QPointer is captured by value, so if the edit is destroyed the callback just skips the
    // update.
    QPointer<QLineEdit> counter =
        mainWindow.FilterBar() != nullptr ? mainWindow.FilterBar()->CardLearningCountEdit() : nullptr;
    const auto showLearnedCount = [counter](int count) {
        if (counter != nullptr)
            counter->setText(QString::number(count));
    };
    CMonitorUi::Outputs monitor{&list,
                                messages,
                                *sounds,
                                showLearnedCount,
                                BlinkAntiPassbackButton,
                                ShowLifeSignals,
                                ShowAreaOccupancy,
                                ShowFirmVehicles,
                                [] { return g_currentView; }};
    StartMonitorThread({list, std::move(eventList), std::move(monitor), {}});
}

// The main window's one-second timer: the server's clock, the event view's day, the guest payment
// panel and the unrecognised licence plates.
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CMainWindowClient.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/mainwindow/ServerClock.h"
#include "app/monitor/MonitorThreadControl.h"
#include "common/EventListFlags.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "net/CQuerySequence.h"
#include "net/CSqlRow.h"
#include "net/ServerConnections.h"
#include "platform/qt/WindowTimers.h"

namespace {

constexpr int kClockTimer = 1;
constexpr int kClockIntervalMs = 1000;
constexpr int kPlateSlot = 3;
constexpr int kEventsView = 0;

constexpr const char* kWaitingPlateStatement =
    "select llp.camId, llp.licensePlate, llp.time, llp.path, llp.doorId, llp.openDoorId, ifnull(d.name, "
    "'<n/a>') from lastlicenseplates llp left join doors d on (d.id=llp.doorId)where llp.popup=1 order by "
    "llp.camId limit 1";

} // namespace

void CWRBClientDlg::StartTimer() {
    m_timers = std::make_unique<plat::WindowTimers>();
    connect(m_timers.get(), &plat::WindowTimers::Timeout, this, &CWRBClientDlg::OnTimer);
    m_timers->Start(kClockTimer, kClockIntervalMs, plat::TimerAccuracy::Precise);
}

void CWRBClientDlg::OnTimer(int id) {
    if (id != kClockTimer)
        return;
    UpdateClock();
    RollEventViewDayOver();
    if (g_guestInfoRefreshPending && g_guestInfoDlg != nullptr && g_guestInfoDlg->isVisible() &&
        m_screens.refreshGuestInfo)
        m_screens.refreshGuestInfo();
    LookForUnknownPlate();
}

void CWRBClientDlg::UpdateClock() {
    m_clock.Tick([] { return ReadServerTime(g_serverConnection); });
    g_serverTime = m_clock.Time();
    g_clockText = m_clock.HasTime() ? m_clock.Text() : std::string();
    m_client->SetClockText(QString::fromStdString(g_clockText));
}

void CWRBClientDlg::RollEventViewDayOver() {
    if (g_currentView != kEventsView || m_filterBar == nullptr || !m_filterBar->IsAutoDate())
        return;
    const std::optional<DateRange> today =
        DayRollOverRange(m_filterBar->PeriodFrom(), m_filterBar->PeriodTo(), m_clock.Time());
    if (!today)
        return;
    // The new day becomes the stored period too, so "auto" stays ticked until the operator really
    // chooses another period: merely touching a picker that still holds the old day must not untick it.
    m_filterBar->SetPeriod(today->from, today->to);
    m_filterBar->SaveDateRangeAndCheckAuto();
    if (!g_eventQueryReady)
        return;
    g_eventListReload = true;
    ReloadEventListIfMonitorIdle(*this);
}

void CWRBClientDlg::LookForUnknownPlate() {
    if (!m_plateWatch.MayLookUp())
        return;
    std::optional<UnknownPlate> plate;
    {
        CQuerySequence sequence(g_serverConnection, kPlateSlot);
        if (!sequence.Open())
            return;
        m_plateWatch.BeginLookUp();
        CSqlRow row;
        if (sequence.Read(kWaitingPlateStatement) && sequence.FetchRow(row) &&
            m_plateWatch.TakePlate(row.Unsigned(0), row.Text(2)))
            plate = UnknownPlate{row.Unsigned(0), row.Text(1),     row.Text(2), row.Text(3),
                                 row.Unsigned(4), row.Unsigned(5), row.Text(6)};
        // The slot is closed before the popup: the ticks inside its loop use it again.
    }
    const bool popupsOff = plate && m_screens.licensePlatePopup && m_screens.licensePlatePopup(*plate);
    m_plateWatch.EndLookUp(popupsOff);
}

#include "app/monitor/MonitorThreadControl.h"

#include "app/monitor/CMonitorRuntime.h"
#include "platform/core/Clock.h"

#include <QCoreApplication>

IMonitorThread* g_monitorThread = nullptr;

namespace {

constexpr std::chrono::milliseconds kWaitSlice{20};

} // namespace

bool StopMonitorThread(IMonitorThread* thread, std::chrono::milliseconds bound) {
    if (thread == nullptr)
        return true;
    thread->RequestStop();
    // Bounded by the program clock, and by twice the bound in real time whatever that clock is made to
    // do: a clock held still must not turn a stuck thread into a wait without end.
    const auto deadline = plat::CurrentClock().Monotonic() + bound;
    const auto realDeadline = std::chrono::steady_clock::now() + 2 * bound;
    for (;;) {
        if (thread->WaitForEnd(kWaitSlice))
            return true;
        if (plat::CurrentClock().Monotonic() >= deadline || std::chrono::steady_clock::now() >= realDeadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(kWaitSlice.count()));
    }
}

void ReloadEventListIfMonitorIdle(CWRBClientDlg& /*mainWindow*/) {
    // Busy: the thread's pass sees the reload flag and reloads.
    if (g_monitorRuntime != nullptr)
        g_monitorRuntime->LoadEventsIfIdle();
}

#include "app/MonitorThreadControl.h"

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
    const auto deadline = plat::CurrentClock().Monotonic() + bound;
    for (;;) {
        if (thread->WaitForEnd(kWaitSlice))
            return true;
        if (plat::CurrentClock().Monotonic() >= deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(kWaitSlice.count()));
    }
}

// The loader comes with the event list view; until then the monitor thread's pass is the only reload.
void ReloadEventListIfMonitorIdle(CWRBClientDlg& /*mainWindow*/) {}

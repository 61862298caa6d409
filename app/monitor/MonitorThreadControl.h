#pragma once

#include <chrono>

class CWRBClientDlg;

// The main window's hold on the monitor thread at its end. The thread is asked to stop and waited for
// within a bound while the window keeps handling events (the thread's last results may wait for the
// UI thread); the monitor connection may be closed only once the thread has ended.
class IMonitorThread {
public:
    virtual ~IMonitorThread() = default;
    // Sets the stop flag; the thread ends at its next wake.
    virtual void RequestStop() = 0;
    // Waits at most `slice` for the thread to end; true once it has ended.
    virtual bool WaitForEnd(std::chrono::milliseconds slice) = 0;
};

// The running monitor thread, or null while none runs.
extern IMonitorThread* g_monitorThread;

inline constexpr std::chrono::milliseconds kMonitorStopBound{5000};

// Stops the thread within the bound, handling events meanwhile. True when no thread runs any more (or
// none ran); false when it was still busy at the bound: the thread is then left to end by itself and
// its connection must stay open.
bool StopMonitorThread(IMonitorThread* thread, std::chrono::milliseconds bound = kMonitorStopBound);

// The day's roll-over reloads the event list at once when the monitor connection is free this
// moment; when the monitor thread holds it, the thread's next pass reloads (it sees the reload flag).
void ReloadEventListIfMonitorIdle(CWRBClientDlg& mainWindow);

/*
 * Builds the monitor runtime's parts and runs the one program-wide monitor. StartMonitorThread
 * makes a runtime on the shared monitor connection, lets go of any earlier one (asking its thread
 * to stop first), then starts the new thread. The thread's passes and the UI thread's
 * LoadEventsIfIdle both use the monitor session, and g_monitorConnectionLock keeps them apart.
 */
#include "app/monitor/CMonitorRuntime.h"

#include "app/monitor/MonitorThreadControl.h"
#include "common/CFilterBarState.h"
#include "net/CServerConnection.h"
#include "net/ServerConnections.h"

#include <memory>

std::mutex g_monitorConnectionLock;
CMonitorRuntime* g_monitorRuntime = nullptr;

namespace {

constexpr int kMonitorSlot = 1;

} // namespace

// Members are built in declaration order, so each may take only members declared above it;
// m_pass's stop check reaches m_thread only when a pass runs, after Start. Destruction runs in
// reverse, so m_thread goes first and its destructor stops and joins the thread (unless it runs on
// that thread) before the parts a pass uses are destroyed.
CMonitorRuntime::CMonitorRuntime(CServerConnection& connection, Parts parts)
    : m_connection(connection), m_session(connection, kMonitorSlot),
      m_presenter(parts.mainList, std::move(parts.eventList)), m_eventSink(m_presenter),
      m_loader(m_eventSink, g_filterBarState), m_loadLink{
                                                   [this] { return m_connection.IsExtendedProtocol(); },
                                                   [this] { return m_connection.GetLastExtendedRowCount(); }},
      m_ui(std::move(parts.monitor)), m_results(m_ui),
      m_pass({m_session, g_monitorConnectionLock, &m_loader, m_loadLink,
              [this] { return m_thread.StopRequested(); }},
             m_results),
      m_thread([this] { RunPass(); }, [this] { m_connection.ShutdownLink(); }, parts.timing) {}

CMonitorRuntime::~CMonitorRuntime() = default;

void CMonitorRuntime::RunPass() {
    m_pass.Run(ReadMonitorInputs());
}

bool CMonitorRuntime::LoadEventsIfIdle() {
    // try_to_lock keeps the UI thread from waiting behind a pass that holds the connection.
    std::unique_lock lock(g_monitorConnectionLock, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    m_loader.Load(m_session, m_loadLink);
    return true;
}

namespace {

// The program's hold on its monitor. Letting go asks the thread to stop and waits for it a while; a
// thread still busy then keeps its runtime alive by itself.
class MonitorHold {
public:
    ~MonitorHold() { Release(); }

    void Replace(std::shared_ptr<CMonitorRuntime> runtime) {
        Release();
        m_runtime = std::move(runtime);
    }

private:
    void Release() {
        if (!m_runtime)
            return;
        m_runtime->Thread().StopWithin(kMonitorStopBound);
        m_runtime.reset();
    }

    std::shared_ptr<CMonitorRuntime> m_runtime;
};

} // namespace

void StartMonitorThread(CMonitorRuntime::Parts parts) {
    static MonitorHold hold;
    auto runtime = std::make_shared<CMonitorRuntime>(g_monitorConnection, std::move(parts));
    CMonitorRuntime* const started = runtime.get();
    hold.Replace(std::move(runtime));
    g_monitorRuntime = started;
    // Start comes after Replace, so any earlier thread has already been asked to stop.
    started->Start();
    g_monitorThread = &started->Thread();
}

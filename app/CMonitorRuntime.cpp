/*
 * Wires the monitor together around the monitor connection. Slot 1 carries the session, events
 * flow from the loader through the sink to the presenter, and the pass reports to the UI results.
 * The monitor thread runs RunPass on its schedule and shuts the connection's link down to release
 * a pass that stays blocked after a stop. g_monitorConnectionLock serialises use of the monitor
 * session between the pass and LoadEventsIfIdle.
 */
#include "app/CMonitorRuntime.h"

#include "common/CFilterBarState.h"
#include "net/CServerConnection.h"
#include "net/ServerConnections.h"

#include <memory>

std::mutex g_monitorConnectionLock;
CMonitorRuntime* g_monitorRuntime = nullptr;

namespace {

constexpr int kMonitorSlot = 1;

} // namespace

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
    // try_to_lock means the caller never waits: while a pass holds the connection, this returns
    // false and loads nothing.
    std::unique_lock lock(g_monitorConnectionLock, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    m_loader.Load(m_session, m_loadLink);
    return true;
}

void StartMonitorThread(CMonitorRuntime::Parts parts) {
    // Lives to the program's end: a thread still busy at the stop bound keeps using it.
    static std::unique_ptr<CMonitorRuntime> runtime;
    // A second call replaces the earlier runtime, which destroys it and so stops its thread.
    runtime = std::make_unique<CMonitorRuntime>(g_monitorConnection, std::move(parts));
    g_monitorRuntime = runtime.get();
    runtime->Start();
    // This is set after Start, so g_monitorThread only ever points at a started thread.
    g_monitorThread = &runtime->Thread();
}

#pragma once

#include "app/monitor/CMonitorPass.h"
#include "app/monitor/CMonitorThread.h"
#include "app/monitor/CMonitorUi.h"
#include "views/events/CEventListLoader.h"
#include "views/events/CEventListPresenter.h"
#include "views/frame/CServerSqlSession.h"

#include <memory>
#include <mutex>

class CServerConnection;

// Serialises every use of the monitor connection: the monitor thread holds it for each job, the UI
// thread only ever tries it.
extern std::mutex g_monitorConnectionLock;

// The monitor thread with everything it works with: its slot on the monitor connection, the event
// list loader and its UI half, the UI half of the other jobs. Made (owned by a shared pointer) and
// started by the start-up on the UI thread; the UI halves live on that thread. The running thread
// holds the runtime too: a pass still stuck when its owner lets go keeps what it works with until it
// ends, and the runtime goes with the last of the two.
class CMonitorRuntime : public std::enable_shared_from_this<CMonitorRuntime> {
public:
    struct Parts {
        CMyListCtrl& mainList;
        CEventListPresenter::Outputs eventList;
        CMonitorUi::Outputs monitor;
        CMonitorThread::Timing timing;
    };

    CMonitorRuntime(CServerConnection& connection, Parts parts);
    ~CMonitorRuntime();
    CMonitorRuntime(const CMonitorRuntime&) = delete;
    CMonitorRuntime& operator=(const CMonitorRuntime&) = delete;

    void Start() { m_thread.Start(shared_from_this()); }
    CMonitorThread& Thread() { return m_thread; }
    // UI thread: loads the event list now when the monitor connection is free this moment; false
    // when it is busy (the thread's next pass loads).
    bool LoadEventsIfIdle();

private:
    void RunPass();

    CServerConnection& m_connection;
    CServerSqlSession m_session;
    CEventListPresenter m_presenter;
    CPostedEventListSink m_eventSink;
    CEventListLoader m_loader;
    EventLoadLink m_loadLink;
    CMonitorUi m_ui;
    CPostedMonitorResults m_results;
    CMonitorPass m_pass;
    CMonitorThread m_thread;
};

// The running monitor, or null. The start-up makes it after the first view is shown.
extern CMonitorRuntime* g_monitorRuntime;
// Makes and starts the monitor on g_monitorConnection, and publishes it in g_monitorThread. The
// program holds it to its end (or until the next start), then asks its thread to stop and lets go.
void StartMonitorThread(CMonitorRuntime::Parts parts);

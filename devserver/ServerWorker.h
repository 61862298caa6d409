#pragma once

#include "devserver/DatabaseSession.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class ServerLog;

// The server's own work inside the database, which the client relies on but never asks for: payments
// booked after a short delay, automatic upload requests served, life signals of simulated
// controllers kept fresh. Runs the database's work routine on a session of its own at an interval.
class ServerWorker {
public:
    ServerWorker(DatabaseSettings settings, int intervalMs, int paymentBookingDelaySeconds,
                 const ServerLog& log);
    ~ServerWorker();
    ServerWorker(const ServerWorker&) = delete;
    ServerWorker& operator=(const ServerWorker&) = delete;

    void Start();
    void Stop();

private:
    void Run();
    void RunOnce();

    DatabaseSession m_session;
    const int m_intervalMs;
    const int m_paymentBookingDelaySeconds;
    const ServerLog& m_log;
    bool m_reportedFailure = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

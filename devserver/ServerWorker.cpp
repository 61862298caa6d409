/*
 * Runs the database's server-work routine on a session of its own, at a fixed interval, on one
 * background thread until it is stopped. Start launches the thread, Stop wakes it and joins it,
 * and a failure is logged once until a later call succeeds again.
 */
#include "devserver/ServerWorker.h"

#include "devserver/ServerLog.h"

#include <chrono>
#include <string>

ServerWorker::ServerWorker(DatabaseSettings settings, int intervalMs, int paymentBookingDelaySeconds,
                           const ServerLog& log)
    : m_session(std::move(settings)), m_intervalMs(intervalMs),
      m_paymentBookingDelaySeconds(paymentBookingDelaySeconds), m_log(log) {}

ServerWorker::~ServerWorker() {
    // Joining here means Run never outlives m_session or m_log.
    Stop();
}

void ServerWorker::Start() {
    // An interval of 0 leaves the worker off, and a second Start does nothing.
    if (m_intervalMs > 0 && !m_thread.joinable())
        m_thread = std::thread(&ServerWorker::Run, this);
}

void ServerWorker::Stop() {
    {
        std::lock_guard lock(m_mutex);
        // The flag is set under the mutex so the wake-up cannot fall between Run's predicate check
        // and its wait.
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ServerWorker::Run() {
    std::unique_lock lock(m_mutex);
    // wait_for returns true only once m_stopping is set, so each timeout runs one pass: with 1000
    // ms, that is one call per second, the first after one second.
    while (!m_wake.wait_for(lock, std::chrono::milliseconds(m_intervalMs), [this] { return m_stopping; })) {
        // The lock is released during the database call so Stop can set the flag meanwhile; its
        // join then waits for the call to end.
        lock.unlock();
        RunOnce();
        lock.lock();
    }
}

void ServerWorker::RunOnce() {
    const StatementResult result =
        m_session.Execute("CALL SRVRunServerWork(" + std::to_string(m_paymentBookingDelaySeconds) + ")");
    // A database without the work routine (a bare test schema) is not an error worth repeating.
    if (!result.succeeded && !m_reportedFailure) {
        m_log.Write("server work failed: " + result.errorMessage);
        m_reportedFailure = true;
    } else if (result.succeeded) {
        m_reportedFailure = false;
    }
}

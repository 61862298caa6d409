#include "devserver/ServerWorker.h"

#include <chrono>
#include <cstdio>
#include <string>

ServerWorker::ServerWorker(DatabaseSettings settings, int intervalMs, int paymentBookingDelaySeconds)
    : m_session(std::move(settings)), m_intervalMs(intervalMs),
      m_paymentBookingDelaySeconds(paymentBookingDelaySeconds) {}

ServerWorker::~ServerWorker() {
    Stop();
}

void ServerWorker::Start() {
    if (m_intervalMs > 0 && !m_thread.joinable())
        m_thread = std::thread(&ServerWorker::Run, this);
}

void ServerWorker::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ServerWorker::Run() {
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, std::chrono::milliseconds(m_intervalMs), [this] { return m_stopping; })) {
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
        std::fprintf(stderr, "korvanta-devserver: server work failed: %s\n", result.errorMessage.c_str());
        m_reportedFailure = true;
    } else if (result.succeeded) {
        m_reportedFailure = false;
    }
}

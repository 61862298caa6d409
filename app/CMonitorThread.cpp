/*
 * Runs a pass function on a worker thread on a fixed schedule. The thread wakes every
 * m_timing.wake and runs the pass once every wakesPerPass wakes, until a stop is requested.
 * Destruction requests the stop and waits in 20 ms slices. Once releaseAfter has passed since the
 * first stop request, the waiting calls releaseLink a single time to unblock a stuck pass. A
 * thread that ended is joined, and one that has not is detached.
 */
#include "app/CMonitorThread.h"

CMonitorThread::CMonitorThread(std::function<void()> pass, std::function<void()> releaseLink, Timing timing)
    : m_pass(std::move(pass)), m_releaseLink(std::move(releaseLink)), m_timing(timing) {}

CMonitorThread::~CMonitorThread() {
    RequestStop();
    // With releaseAfter at 2 s the wait lasts at most 5 s. That leaves room for the release at 2 s
    // and for the pass to finish after it.
    const auto bound = m_timing.releaseAfter * 2 + std::chrono::seconds(1);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The loop ends when the thread has ended or the deadline has passed. Each slice also gives
    // the release its chance to run.
    while (!WaitForEnd(std::chrono::milliseconds(20)) && std::chrono::steady_clock::now() < deadline) {
    }
    if (!m_thread.joinable())
        return;
    bool ended = false;
    {
        const std::lock_guard lock(m_mutex);
        ended = m_ended;
    }
    // A pass that outlived its released link keeps running on its own; it is never killed.
    if (ended)
        m_thread.join();
    else
        m_thread.detach();
}

void CMonitorThread::Start() {
    m_thread = std::thread([this] { Run(); });
}

void CMonitorThread::Run() {
    int wakes = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // The stop is checked under the mutex, so a stop requested before the wait is not
            // missed.
            if (m_changed.wait_for(lock, m_timing.wake, [this] { return m_stop; }))
                break;
        }
        // With wakesPerPass at 3, wakes 0 and 1 only continue, and wake 2 runs the pass and resets
        // the count. The pass therefore runs on every third wake.
        if (wakes++ != m_timing.wakesPerPass - 1)
            continue;
        wakes = 0;
        m_pass();
    }
    const std::lock_guard lock(m_mutex);
    // m_ended is set under the mutex and announced, so WaitForEnd wakes at once.
    m_ended = true;
    m_changed.notify_all();
}

void CMonitorThread::RequestStop() {
    const std::lock_guard lock(m_mutex);
    // Only the first request records the time, so the release delay counts from the first stop
    // request.
    if (!m_stop) {
        m_stop = true;
        m_stopFlag = true;
        m_stopAsked = std::chrono::steady_clock::now();
    }
    m_changed.notify_all();
}

bool CMonitorThread::WaitForEnd(std::chrono::milliseconds slice) {
    {
        std::unique_lock lock(m_mutex);
        // Returns true at once when no thread was started.
        if (!m_thread.joinable() || m_changed.wait_for(lock, slice, [this] { return m_ended; }))
            return true;
    }
    ReleaseLinkWhenDue();
    return false;
}

void CMonitorThread::ReleaseLinkWhenDue() {
    {
        const std::lock_guard lock(m_mutex);
        if (m_released || !m_stopAsked ||
            std::chrono::steady_clock::now() - *m_stopAsked < m_timing.releaseAfter)
            return;
        // m_released is set under the lock, so the link is released only once.
        m_released = true;
    }
    // The callback runs after the lock is released, so the worker can still take the mutex to mark
    // its end while the link shuts down.
    if (m_releaseLink)
        m_releaseLink();
}

/*
 * Runs a pass callback on its own thread and stops it on request. Run waits on m_changed between
 * wakes, so RequestStop ends the wait at once. StopWithin and the destructor wait for m_ended in
 * 20 ms slices, and after each slice fire the release callback once releaseAfter has passed since
 * the first stop request.
 */
#include "app/monitor/CMonitorThread.h"

CMonitorThread::CMonitorThread(std::function<void()> pass, std::function<void()> releaseLink, Timing timing)
    : m_pass(std::move(pass)), m_releaseLink(std::move(releaseLink)), m_timing(timing) {}

CMonitorThread::~CMonitorThread() {
    if (!m_thread.joinable())
        return;
    // The thread let go of the last hold on this object as it ended.
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach();
        return;
    }
    // With default timing the bound is 2000*2+1000 = 5000 ms, enough for the link release to come
    // due; the join then waits for whatever remains.
    StopWithin(m_timing.releaseAfter * 2 + std::chrono::seconds(1));
    m_thread.join();
}

void CMonitorThread::Start(std::shared_ptr<void> keepAlive) {
    m_thread = std::thread([this, keepAlive = std::move(keepAlive)]() mutable {
        Run();
        // May destroy this object, on this thread.
        keepAlive.reset();
    });
}

bool CMonitorThread::StopWithin(std::chrono::milliseconds bound) {
    RequestStop();
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (WaitForEnd(std::chrono::milliseconds(20)))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
}

void CMonitorThread::Run() {
    int wakes = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            if (m_changed.wait_for(lock, m_timing.wake, [this] { return m_stop; }))
                break;
        }
        // With wakesPerPass 7, wakes counts 0 to 6 and the pass runs when it was 6: every seventh
        // 100 ms wake, about each 700 ms.
        if (wakes++ != m_timing.wakesPerPass - 1)
            continue;
        wakes = 0;
        m_pass();
    }
    const std::lock_guard lock(m_mutex);
    m_ended = true;
    m_changed.notify_all();
}

void CMonitorThread::RequestStop() {
    const std::lock_guard lock(m_mutex);
    // Only the first request stamps m_stopAsked, so repeated requests never postpone the link
    // release.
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
        m_released = true;
    }
    if (m_releaseLink)
        m_releaseLink();
}

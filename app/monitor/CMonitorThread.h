#pragma once

#include "app/monitor/MonitorThreadControl.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// The monitor thread: wakes every 100 ms and on every seventh wake runs one working pass, until it
// is asked to stop. Stopping is prompt: the wait between wakes ends at once. A pass blocked on the
// server past the release time after the stop request has its link shut down (never the thread
// killed), so that its receive fails and the thread ends. The object is never destroyed under its
// thread: what the pass works with is kept alive by the thread itself (see Start).
class CMonitorThread final : public IMonitorThread {
public:
    struct Timing {
        std::chrono::milliseconds wake{100};
        int wakesPerPass = 7;
        // How long a pass may go on after the stop request before its link is shut down.
        std::chrono::milliseconds releaseAfter{2000};
    };

    // `pass` runs on the thread; `releaseLink` from the waiting thread.
    CMonitorThread(std::function<void()> pass, std::function<void()> releaseLink, Timing timing);
    CMonitorThread(std::function<void()> pass, std::function<void()> releaseLink)
        : CMonitorThread(std::move(pass), std::move(releaseLink), Timing{}) {}
    ~CMonitorThread() override;
    CMonitorThread(const CMonitorThread&) = delete;
    CMonitorThread& operator=(const CMonitorThread&) = delete;

    // The thread holds `keepAlive` until it ends: an owner that lets go while a pass is still stuck
    // (at the program's end) leaves it what it works with, this object included when keepAlive
    // owns it. Without one the destructor waits for the thread, however long that takes.
    void Start(std::shared_ptr<void> keepAlive = {});
    void RequestStop() override;
    bool WaitForEnd(std::chrono::milliseconds slice) override;
    // Asks for the stop and waits at most `bound` (shutting the link down when the release time has
    // come); true once the thread has ended.
    bool StopWithin(std::chrono::milliseconds bound);
    // Any thread: a stop was asked for (a pass leaves its remaining jobs).
    bool StopRequested() const { return m_stopFlag; }

private:
    void Run();
    void ReleaseLinkWhenDue();

    std::function<void()> m_pass;
    std::function<void()> m_releaseLink;
    Timing m_timing;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    std::atomic<bool> m_stopFlag{false};
    bool m_ended = false;
    bool m_released = false;
    std::optional<std::chrono::steady_clock::time_point> m_stopAsked;
    std::thread m_thread;
};

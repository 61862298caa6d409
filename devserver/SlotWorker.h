#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// The thread a query slot runs its statements on, started with the slot's first statement and kept
// until the slot goes: a statement costs a hand-over to a waiting thread, not a thread of its own
// (whose start and end, with the memory it returns, cost more than a quick statement itself).
class SlotWorker {
public:
    SlotWorker() = default;
    // Waits for the job under way, then ends the thread.
    ~SlotWorker();
    SlotWorker(const SlotWorker&) = delete;
    SlotWorker& operator=(const SlotWorker&) = delete;

    // Runs `job` on the worker's thread. Any job before it must have ended (see WaitFor).
    void Start(std::function<void()> job);
    // Waits at most `wait` for the job under way; true when none runs any more. An exception the job
    // threw comes out here, once.
    bool WaitFor(std::chrono::milliseconds wait);
    // Waits until no job runs any more.
    void Wait();

private:
    void Run();
    void RethrowFailure();

    std::mutex m_mutex;
    std::condition_variable m_jobGiven;
    std::condition_variable m_jobEnded;
    std::function<void()> m_job;
    bool m_busy = false;
    bool m_stopping = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

/*
 * Keeps one thread that runs jobs handed over through m_job under m_mutex. m_busy marks a job from
 * Start until Run has finished it, and the waits and the destructor block on m_jobEnded until it
 * clears. An exception a job throws is stored and rethrown by the next WaitFor, Wait or Start.
 */
#include "devserver/SlotWorker.h"

#include <utility>

SlotWorker::~SlotWorker() {
    {
        std::unique_lock lock(m_mutex);
        // The destructor waits for the job under way before stopping, so a running job is never
        // abandoned.
        m_jobEnded.wait(lock, [this] { return !m_busy; });
        m_stopping = true;
    }
    m_jobGiven.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void SlotWorker::Start(std::function<void()> job) {
    // Wait also rethrows an earlier job's stored exception, so Start can throw before taking the
    // new job.
    Wait();
    {
        std::lock_guard lock(m_mutex);
        m_job = std::move(job);
        m_busy = true;
    }
    // The thread is created on the first Start; Run then finds m_job already set and does not wait
    // for a notification.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Run(); });
    else
        m_jobGiven.notify_one();
}

bool SlotWorker::WaitFor(std::chrono::milliseconds wait) {
    std::unique_lock lock(m_mutex);
    if (!m_jobEnded.wait_for(lock, wait, [this] { return !m_busy; }))
        return false;
    RethrowFailure();
    return true;
}

void SlotWorker::Wait() {
    std::unique_lock lock(m_mutex);
    m_jobEnded.wait(lock, [this] { return !m_busy; });
    RethrowFailure();
}

void SlotWorker::RethrowFailure() {
    // exchange clears the stored exception, so it comes out only once.
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void SlotWorker::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_jobGiven.wait(lock, [this] { return m_stopping || m_job; });
        // An empty job here means stopping was requested, because the destructor sets that flag
        // only after the last job has ended.
        if (!m_job)
            return;
        std::function<void()> job = std::exchange(m_job, nullptr);
        lock.unlock();
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        // The job's captures go before the slot hears that it ended: they may refer to the slot.
        job = nullptr;
        lock.lock();
        // This job's outcome replaces any stored exception that no one has collected yet.
        m_failure = failure;
        m_busy = false;
        m_jobEnded.notify_all();
    }
}

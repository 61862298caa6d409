#pragma once

#include "app/monitor/MonitorWatch.h"

#include <functional>
#include <mutex>

class CEventListLoader;
class IMonitorResults;
class ISqlSession;
struct EventLoadLink;

// One working pass of the monitor thread: jobs A to G in order, each its own statement sequence on
// the monitor slot under the connection's lock, each skipped when its view, right or panel is not
// there. A failed connect, slot or statement ends that job for the pass without a message.
class CMonitorPass {
public:
    struct Link {
        ISqlSession& session;
        std::mutex& lock;
        CEventListLoader* eventLoader;
        const EventLoadLink& loadLink;
        // The thread was asked to stop: the pass leaves its remaining jobs (none when empty).
        std::function<bool()> stopRequested;
    };

    CMonitorPass(Link link, IMonitorResults& results) : m_link(link), m_results(results) {}

    void Run(const MonitorInputs& inputs);

    // The worktime count the last check found (0 at start).
    unsigned WorktimeRecalcCount() const { return m_worktimeRecalcCount; }

private:
    // Runs `job` on the open slot under the lock; false when the slot could not be had.
    bool OnSlot(const std::function<void()>& job);
    bool Stopping() const { return m_link.stopRequested && m_link.stopRequested(); }
    void LearnCards();
    void LoadEvents();
    void CheckWorktime();
    void CheckEventAlerts();
    void CheckAntiPassback();
    void ReadAreaOccupancy();
    void ReadFirmVehicles();

    Link m_link;
    IMonitorResults& m_results;
    MonitorInputs m_inputs;
    unsigned m_worktimeRecalcCount = 0;
};

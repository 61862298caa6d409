/*
 * Simulated timer service on a virtual clock. A shared Registry holds the clock and one entry per
 * timer, keyed by id. Each ScriptedTimer keeps only a weak pointer to the Registry, so a timer
 * that outlives the service does nothing. Advance repeatedly takes the earliest active entry due
 * by the target, moves the clock to it, reschedules or deactivates it and runs its handler, then
 * moves the clock the rest of the way. The constructor installs the service and the destructor
 * restores the previous one.
 */
#include "platform/qt/ScriptedTimerService.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace plat {

using std::chrono::milliseconds;

// Held through a shared_ptr, so timers can tell when the service is gone.
struct ScriptedTimerService::Registry {
    struct Entry {
        std::function<void()> onTimeout;
        bool active = false;
        bool singleShot = false;
        milliseconds interval{0};
        milliseconds due{0};
        // Breaks ties between timers due at the same moment. It is renewed on each Start, so a
        // restarted timer ranks after timers started before it.
        std::uint64_t startOrder = 0;
    };

    milliseconds now{0};
    // Ids are never reused, so a destroyed timer's id cannot be taken by a new timer.
    std::uint64_t nextId = 1;
    std::uint64_t nextStartOrder = 1;
    std::map<std::uint64_t, Entry> entries;

    // The next timer due by `limit`: the earliest, and of equal times the one started first.
    std::optional<std::uint64_t> NextDue(milliseconds limit) const {
        std::optional<std::uint64_t> best;
        for (const auto& [id, entry] : entries) {
            if (!entry.active || entry.due > limit)
                continue;
            if (!best) {
                best = id;
                continue;
            }
            // The map is iterated by id, so without the startOrder check a tie would go to the
            // lowest id.
            const Entry& current = entries.at(*best);
            if (entry.due < current.due ||
                (entry.due == current.due && entry.startOrder < current.startOrder))
                best = id;
        }
        return best;
    }
};

namespace {

class ScriptedTimer final : public ITimer {
public:
    ScriptedTimer(std::weak_ptr<ScriptedTimerService::Registry> registry, std::uint64_t id)
        : m_registry(std::move(registry)), m_id(id) {}

    ~ScriptedTimer() override {
        if (auto registry = m_registry.lock())
            registry->entries.erase(m_id);
    }

    void Start(milliseconds interval, bool singleShot) override {
        auto registry = m_registry.lock();
        if (!registry)
            return;
        auto& entry = registry->entries.at(m_id);
        // A zero interval would fire forever within one step of time.
        entry.interval = std::max(interval, milliseconds(1));
        entry.singleShot = singleShot;
        // The timer falls due one interval after the current virtual time. For example,
        // Start(100ms) at now=250ms makes it due at 350ms. Restarting a running timer resets both
        // its due time and its start order.
        entry.due = registry->now + entry.interval;
        entry.startOrder = registry->nextStartOrder++;
        entry.active = true;
    }

    void Stop() override {
        if (auto registry = m_registry.lock())
            registry->entries.at(m_id).active = false;
    }

    bool IsActive() const override {
        auto registry = m_registry.lock();
        return registry && registry->entries.at(m_id).active;
    }

private:
    std::weak_ptr<ScriptedTimerService::Registry> m_registry;
    std::uint64_t m_id;
};

} // namespace

ScriptedTimerService::ScriptedTimerService(std::function<void(milliseconds)> moveClock)
    : m_previous(SetTimerService(this)), m_moveClock(std::move(moveClock)),
      m_registry(std::make_shared<Registry>()) {}

ScriptedTimerService::~ScriptedTimerService() {
    SetTimerService(m_previous);
}

std::unique_ptr<ITimer> ScriptedTimerService::CreateTimer(std::function<void()> onTimeout,
                                                          TimerAccuracy /*accuracy*/) {
    const std::uint64_t id = m_registry->nextId++;
    m_registry->entries[id].onTimeout = std::move(onTimeout);
    // The entry exists from creation but stays inactive until Start is called.
    return std::make_unique<ScriptedTimer>(m_registry, id);
}

void ScriptedTimerService::Advance(milliseconds span) {
    // A negative span counts as zero.
    const milliseconds target = m_registry->now + std::max(span, milliseconds(0));
    // NextDue is asked again each round, so timers that a handler starts or restarts also fire
    // within this Advance if they fall due by the target.
    while (const auto id = m_registry->NextDue(target)) {
        Registry::Entry& entry = m_registry->entries.at(*id);
        // The step is 0 when several timers share a due time; moveClock is skipped in that case.
        const milliseconds step = entry.due - m_registry->now;
        m_registry->now = entry.due;
        if (m_moveClock && step.count() > 0)
            m_moveClock(step);
        // A periodic timer's next due time counts from its last due time, not from now. For
        // example, an interval of 30 from due 30, advancing to 100, fires at 30, 60 and 90.
        if (entry.singleShot)
            entry.active = false;
        else
            entry.due += entry.interval;
        // The handler may stop, restart or destroy this very timer.
        const std::function<void()> onTimeout = entry.onTimeout;
        if (onTimeout)
            onTimeout();
    }
    // This is the time left after the last firing. For example, Advance(100) with its only firing
    // at 90 passes 10 more to moveClock.
    const milliseconds rest = target - m_registry->now;
    m_registry->now = target;
    if (m_moveClock && rest.count() > 0)
        m_moveClock(rest);
}

milliseconds ScriptedTimerService::Elapsed() const {
    return m_registry->now;
}

std::size_t ScriptedTimerService::ActiveTimerCount() const {
    return static_cast<std::size_t>(std::count_if(m_registry->entries.begin(), m_registry->entries.end(),
                                                  [](const auto& item) { return item.second.active; }));
}

} // namespace plat

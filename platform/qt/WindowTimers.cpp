#include "platform/qt/WindowTimers.h"

namespace plat {

WindowTimers::WindowTimers(QObject* parent) : QObject(parent), m_service(CurrentTimerService()) {}

WindowTimers::~WindowTimers() = default;

void WindowTimers::Start(int id, int intervalMs, TimerAccuracy accuracy) {
    auto found = m_timers.find(id);
    // A timer is made once per id and kept, so that a handler may restart or stop the timer that
    // called it; only a change of accuracy needs a new one, and the old one is kept (stopped) until
    // the end, since the handler running may be its own.
    if (found == m_timers.end() || found->second.accuracy != accuracy) {
        Slot slot{accuracy, m_service.CreateTimer([this, id] { Q_EMIT Timeout(id); }, accuracy)};
        if (found != m_timers.end()) {
            found->second.timer->Stop();
            m_retired.push_back(std::move(found->second.timer));
        }
        found = m_timers.insert_or_assign(id, std::move(slot)).first;
    }
    found->second.timer->Start(std::chrono::milliseconds(intervalMs));
}

void WindowTimers::Stop(int id) {
    if (auto found = m_timers.find(id); found != m_timers.end())
        found->second.timer->Stop();
}

bool WindowTimers::IsActive(int id) const {
    const auto found = m_timers.find(id);
    return found != m_timers.end() && found->second.timer->IsActive();
}

} // namespace plat

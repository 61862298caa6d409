#include "devserver/LoginThrottle.h"

#include <algorithm>
#include <iterator>

namespace {

// How often a waiting login looks at the server's stop flag.
constexpr auto kStopCheck = std::chrono::milliseconds(100);
// Beyond this many entries every finished check sweeps the idle ones out.
constexpr std::size_t kSweepAbove = 256;

template <typename Map, typename Predicate>
void EraseIf(Map& map, Predicate idle) {
    for (auto it = map.begin(); it != map.end();)
        it = idle(it->second) ? map.erase(it) : std::next(it);
}

} // namespace

bool LoginThrottle::Admit(const std::string& login, const std::string& address, const Deadline& deadline,
                          const std::atomic<bool>& stopping) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Looked up again after every wait: another login may have dropped the entries meanwhile.
        Turn& name = m_names[login];
        Turn& source = m_addresses[address];
        const auto now = Deadline::Clock::now();
        const auto ready = std::max(name.nextCheck, source.nextCheck);
        const bool busy = name.checking || source.checking;
        if (!busy && ready <= now) {
            name.checking = source.checking = true;
            return true;
        }
        if (stopping || deadline.HasPassed() || (deadline.IsBounded() && ready > deadline.End())) {
            Forget(login, address);
            return false;
        }
        auto wake = now + kStopCheck;
        if (!busy)
            wake = std::min(wake, ready);
        if (deadline.IsBounded())
            wake = std::min(wake, deadline.End());
        m_turnEnded.wait_until(lock, wake);
    }
}

void LoginThrottle::Finish(const std::string& login, const std::string& address, Outcome outcome) {
    {
        std::lock_guard lock(m_mutex);
        Turn& name = m_names[login];
        Turn& source = m_addresses[address];
        name.checking = source.checking = false;
        if (outcome == Outcome::Refused)
            name.nextCheck = source.nextCheck = Deadline::Clock::now() + m_spacing;
        Forget(login, address);
    }
    m_turnEnded.notify_all();
}

void LoginThrottle::Forget(const std::string& login, const std::string& address) {
    const auto now = Deadline::Clock::now();
    auto idle = [now](const Turn& turn) { return !turn.checking && turn.nextCheck <= now; };
    if (const auto it = m_names.find(login); it != m_names.end() && idle(it->second))
        m_names.erase(it);
    if (const auto it = m_addresses.find(address); it != m_addresses.end() && idle(it->second))
        m_addresses.erase(it);
    if (m_names.size() > kSweepAbove)
        EraseIf(m_names, idle);
    if (m_addresses.size() > kSweepAbove)
        EraseIf(m_addresses, idle);
}

/*
 * Keeps one Turn per source address under a mutex. Admit waits on m_turnEnded until its address
 * has no check running and its pause after a refusal is over. Finish ends the turn, records it and
 * wakes every waiter. Entries that hold nothing back are dropped, so the map keeps mainly
 * addresses being checked or paused.
 */
#include "devserver/LoginThrottle.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// How often a waiting login looks at the server's stop flag.
constexpr auto kStopCheck = std::chrono::milliseconds(100);
// Beyond this many entries every finished check sweeps the idle ones out.
constexpr std::size_t kSweepAbove = 256;

} // namespace

bool LoginThrottle::Admit(const std::string& address, const Deadline& deadline,
                          const std::atomic<bool>& stopping) {
    std::unique_lock lock(m_mutex);
    for (bool waited = false;; waited = true) {
        // Looked up again after every wait: another login may have dropped the entry meanwhile.
        Turn& turn = m_addresses[address];
        const auto now = Deadline::Clock::now();
        // A new entry's nextCheck is the clock's epoch, so the first check from an address starts
        // at once.
        if (!turn.checking && turn.nextCheck <= now) {
            turn.checking = true;
            turn.waited = waited;
            turn.admitted = now;
            return true;
        }
        // Gives up at once when the pause ends after the deadline, since the turn could not come
        // in time.
        if (stopping || deadline.HasPassed() || (deadline.IsBounded() && turn.nextCheck > deadline.End())) {
            Forget(address);
            return false;
        }
        // Wakes at the next stop check, the end of the pause or the deadline, whichever comes
        // first; while a check runs, its Finish notifies.
        auto wake = now + kStopCheck;
        if (!turn.checking)
            wake = std::min(wake, turn.nextCheck);
        if (deadline.IsBounded())
            wake = std::min(wake, deadline.End());
        m_turnEnded.wait_until(lock, wake);
    }
}

void LoginThrottle::Finish(const std::string& address, Outcome outcome) {
    {
        std::lock_guard lock(m_mutex);
        Turn& turn = m_addresses[address];
        const auto now = Deadline::Clock::now();
        turn.checking = false;
        // Only a refusal sets a pause; after any other outcome the entry is idle and Forget drops
        // it.
        if (outcome == Outcome::Refused)
            turn.nextCheck = now + m_spacing;
        Keep({address, turn.waited, turn.admitted, now, outcome});
        Forget(address);
    }
    // Notified after the lock is released. Every waiter wakes, since waiters for all addresses
    // share one condition.
    m_turnEnded.notify_all();
}

std::vector<LoginThrottle::CheckRecord> LoginThrottle::FinishedChecks() const {
    std::lock_guard lock(m_mutex);
    return {m_finished.begin(), m_finished.end()};
}

void LoginThrottle::Keep(CheckRecord record) {
    m_finished.push_back(std::move(record));
    if (m_finished.size() > kKeptChecks)
        m_finished.pop_front();
}

void LoginThrottle::Forget(const std::string& address) {
    const auto now = Deadline::Clock::now();
    auto idle = [now](const Turn& turn) { return !turn.checking && turn.nextCheck <= now; };
    if (const auto it = m_addresses.find(address); it != m_addresses.end() && idle(it->second))
        m_addresses.erase(it);
    if (m_addresses.size() > kSweepAbove) {
        for (auto it = m_addresses.begin(); it != m_addresses.end();)
            it = idle(it->second) ? m_addresses.erase(it) : std::next(it);
    }
}

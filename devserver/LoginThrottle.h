#pragma once

#include "devserver/Deadline.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Slows down password guessing by source address, however many connections carry the guesses: an
// address has one password check at a time, and after a refused check the next one from that
// address waits `spacing`. So every name, and every name and address together, is guessed slowly
// from any one address, while guesses from elsewhere never hold back the operator who types the
// right password. A check that cannot start by its deadline is not made at all.
class LoginThrottle {
public:
    enum class Outcome { Accepted, Refused, NotChecked };
    // What the throttle did with one check: kept for the last kKeptChecks checks, so that what it
    // promises can be seen on a machine of any speed.
    struct CheckRecord {
        std::string address;
        // Whether the check had to wait for its address's turn (a check of the same address still
        // running, or the pause after its refusal).
        bool waitedForItsTurn = false;
        Deadline::Clock::time_point admitted{};
        Deadline::Clock::time_point finished{};
        Outcome outcome = Outcome::NotChecked;
    };
    static constexpr std::size_t kKeptChecks = 1024;

    explicit LoginThrottle(std::chrono::milliseconds spacing) : m_spacing(spacing) {}

    // Waits for the turn of this address; true when the check may run now (then Finish must follow),
    // false when the turn would come after `deadline` or the server stops.
    bool Admit(const std::string& address, const Deadline& deadline, const std::atomic<bool>& stopping);
    void Finish(const std::string& address, Outcome outcome);

    // The checks finished so far (the last kKeptChecks), in the order they finished.
    std::vector<CheckRecord> FinishedChecks() const;

private:
    struct Turn {
        bool checking = false;
        bool waited = false; // the running check waited for its turn
        Deadline::Clock::time_point admitted{};
        Deadline::Clock::time_point nextCheck{};
    };
    // Drops the entries that hold nothing back any more, so that addresses do not pile up.
    void Forget(const std::string& address);
    void Keep(CheckRecord record);

    const std::chrono::milliseconds m_spacing;
    mutable std::mutex m_mutex;
    std::condition_variable m_turnEnded;
    std::map<std::string, Turn> m_addresses;
    std::deque<CheckRecord> m_finished;
};

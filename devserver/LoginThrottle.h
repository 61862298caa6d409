#pragma once

#include "devserver/Deadline.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

// Slows down password guessing by source address, however many connections carry the guesses: an
// address has one password check at a time, and after a refused check the next one from that
// address waits `spacing`. So every name, and every name and address together, is guessed slowly
// from any one address, while guesses from elsewhere never hold back the operator who types the
// right password. A check that cannot start by its deadline is not made at all.
class LoginThrottle {
public:
    explicit LoginThrottle(std::chrono::milliseconds spacing) : m_spacing(spacing) {}

    // Waits for the turn of this address; true when the check may run now (then Finish must follow),
    // false when the turn would come after `deadline` or the server stops.
    bool Admit(const std::string& address, const Deadline& deadline, const std::atomic<bool>& stopping);

    enum class Outcome { Accepted, Refused, NotChecked };
    void Finish(const std::string& address, Outcome outcome);

private:
    struct Turn {
        bool checking = false;
        Deadline::Clock::time_point nextCheck{};
    };
    // Drops the entries that hold nothing back any more, so that addresses do not pile up.
    void Forget(const std::string& address);

    const std::chrono::milliseconds m_spacing;
    std::mutex m_mutex;
    std::condition_variable m_turnEnded;
    std::map<std::string, Turn> m_addresses;
};

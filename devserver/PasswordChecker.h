#pragma once

#include "devserver/DatabaseSession.h"
#include "devserver/Deadline.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ServerLog;

// Checks a login frame against the operator accounts, on a few database sessions shared by all
// connections (a crowd of logins waits for them instead of opening sessions of its own). Logins get
// the sessions in the order they asked: one that waits is never passed by later ones, so a stream
// of guesses cannot keep an operator's login waiting until its deadline.
//
// The name must be exactly as `installers` holds it: the table's collation would take "ADMIN" or
// "admin " for "admin", so the comparison is made on the bytes as well. The password is checked
// against the row's stored hash; a name without a row (or a row without a usable hash) is checked
// against a decoy hash of the same cost, so that the time of the answer does not tell which names
// exist.
class PasswordChecker {
public:
    PasswordChecker(DatabaseSettings settings, int sessions, const ServerLog& log,
                    const std::atomic<bool>& stopping);
    ~PasswordChecker();

    enum class Verdict { Accepted, Refused, DatabaseUnavailable, Busy };
    // Busy: no session came free by `deadline` (or the server stops).
    Verdict Check(const std::string& login, const std::string& password, const Deadline& deadline);
    // The stored form a name without an account is checked against.
    const std::string& DecoyHash() const { return m_decoyHash; }

private:
    std::unique_ptr<DatabaseSession> TakeSession(const Deadline& deadline);
    void GiveBack(std::unique_ptr<DatabaseSession> session);

    const DatabaseSettings m_settings;
    const int m_maxSessions;
    const ServerLog& m_log;
    const std::atomic<bool>& m_stopping;
    const std::string m_decoyHash;
    std::mutex m_mutex;
    std::condition_variable m_sessionFree;
    std::vector<std::unique_ptr<DatabaseSession>> m_idle;
    int m_created = 0;
    // The logins waiting for a session, first come first.
    std::list<std::uint64_t> m_line;
    std::uint64_t m_nextInLine = 0;
};

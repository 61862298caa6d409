#include "devserver/PasswordChecker.h"

#include "devserver/ServerLog.h"

#include <algorithm>
#include <cstdio>
#include <openssl/rand.h>
#include <utility>

namespace {

// How often a login waiting for a session looks at the server's stop flag.
constexpr auto kStopPollInterval = std::chrono::milliseconds(100);

// The stored form of a password ($sha256i$<rounds>$<salt>$<digest>, see the schema) with the
// rounds every written password gets, and a salt and digest nobody knows the password of.
std::string MakeDecoyHash() {
    unsigned char bytes[48] = {};
    RAND_bytes(bytes, sizeof bytes);
    std::string hex;
    for (const unsigned char byte : bytes) {
        char digits[3] = {};
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return "$sha256i$10000$" + hex.substr(0, 32) + "$" + hex.substr(32);
}

// One row whatever the name: the account's hash when the name matches byte for byte, else the
// decoy; SRVCheckPassword hashes the typed password either way.
constexpr const char* kCheckStatement =
    "SELECT SRVCheckPassword(IF(SRVIsPasswordHash(i.`pass`), i.`pass`, ?), ?) "
    "FROM (SELECT 1) AS `one` LEFT JOIN `installers` AS i "
    "ON i.`name` = ? AND CAST(i.`name` AS BINARY) = CAST(? AS BINARY)";

} // namespace

PasswordChecker::PasswordChecker(DatabaseSettings settings, int sessions, const ServerLog& log,
                                 const std::atomic<bool>& stopping)
    : m_settings(std::move(settings)), m_maxSessions(sessions), m_log(log), m_stopping(stopping),
      m_decoyHash(MakeDecoyHash()) {}

PasswordChecker::~PasswordChecker() = default;

PasswordChecker::Verdict PasswordChecker::Check(const std::string& login, const std::string& password,
                                                const Deadline& deadline) {
    auto session = TakeSession(deadline);
    if (!session)
        return Verdict::Busy;
    std::string error;
    const auto matches = session->QueryValue(kCheckStatement, {m_decoyHash, password, login, login}, error);
    GiveBack(std::move(session));
    if (!matches) {
        m_log.Write("cannot check a login: " + error);
        return Verdict::DatabaseUnavailable;
    }
    return *matches == "1" ? Verdict::Accepted : Verdict::Refused;
}

std::unique_ptr<DatabaseSession> PasswordChecker::TakeSession(const Deadline& deadline) {
    std::unique_lock lock(m_mutex);
    const auto place = m_line.insert(m_line.end(), m_nextInLine++);
    for (;;) {
        const bool sessionFree = !m_idle.empty() || m_created < m_maxSessions;
        if (sessionFree && m_line.begin() == place) {
            m_line.erase(place);
            // The next in line may find a session as well.
            m_sessionFree.notify_all();
            if (!m_idle.empty()) {
                auto session = std::move(m_idle.back());
                m_idle.pop_back();
                return session;
            }
            ++m_created;
            return std::make_unique<DatabaseSession>(m_settings);
        }
        if (deadline.HasPassed() || m_stopping) {
            m_line.erase(place);
            m_sessionFree.notify_all();
            return nullptr;
        }
        auto wake = Deadline::Clock::now() + kStopPollInterval;
        if (deadline.IsBounded())
            wake = std::min(wake, deadline.End());
        m_sessionFree.wait_until(lock, wake);
    }
}

void PasswordChecker::GiveBack(std::unique_ptr<DatabaseSession> session) {
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(session));
    }
    // Every waiter looks: only the first in line takes it.
    m_sessionFree.notify_all();
}

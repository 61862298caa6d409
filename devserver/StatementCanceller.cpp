#include "devserver/StatementCanceller.h"

#include "devserver/ServerLog.h"

#include <string>
#include <utility>

namespace {

// The database's answer when the statement (or its whole session) has ended meanwhile.
constexpr unsigned kUnknownThread = 1094;

} // namespace

StatementCanceller::StatementCanceller(DatabaseSettings settings, const ServerLog& log)
    : m_session(std::move(settings)), m_log(log) {}

void StatementCanceller::Cancel(unsigned long threadId) {
    if (threadId == 0)
        return;
    std::lock_guard lock(m_mutex);
    // The id is a number the database gave; it goes into the statement as digits only.
    const StatementResult result = m_session.Execute("KILL QUERY " + std::to_string(threadId));
    if (!result.succeeded && result.errorNumber != kUnknownThread)
        m_log.Write("cannot end a statement of database session " + std::to_string(threadId) + ": " +
                    result.errorMessage);
}

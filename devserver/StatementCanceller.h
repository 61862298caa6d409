#pragma once

#include "devserver/DatabaseSession.h"

#include <mutex>

class ServerLog;

// Ends a statement on the database from outside the session that runs it (KILL QUERY), for
// statements whose client has gone or whose server stops: otherwise they would hold their database
// session and their thread until they finish by themselves. One session of its own, shared by all
// connections.
class StatementCanceller {
public:
    StatementCanceller(DatabaseSettings settings, const ServerLog& log);

    // Safe from any thread. `threadId` 0 (a session not open) is ignored.
    void Cancel(unsigned long threadId);

private:
    std::mutex m_mutex;
    DatabaseSession m_session;
    const ServerLog& m_log;
};

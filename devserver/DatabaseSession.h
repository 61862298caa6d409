#pragma once

#include "devserver/ResultSink.h"
#include "devserver/StatementResult.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct st_mysql MYSQL;

// Where the server's database is and as whom the server uses it.
struct DatabaseSettings {
    std::string socket;
    std::string database;
    std::string user;     // empty: the connector's default (the login name of the process)
    std::string password; // empty: none
};

// One MariaDB session, set up the way the client's statements expect: Windows-1250 on the
// connection (bytes pass unchanged both ways), a lenient sql_mode (no strict mode, zero dates
// allowed, no ONLY_FULL_GROUP_BY, backslash escapes on), the system time zone, one statement per
// request (stacked statements are refused; a trailing ';' is accepted by the server) and result
// sets of CALL. Opens on first use and again after the database has dropped the session.
class DatabaseSession {
public:
    explicit DatabaseSession(DatabaseSettings settings);
    ~DatabaseSession();
    DatabaseSession(const DatabaseSession&) = delete;
    DatabaseSession& operator=(const DatabaseSession&) = delete;

    bool Open(std::string& error);
    bool IsOpen() const { return m_mysql != nullptr; }
    void Close();
    // The database's id of this session (what KILL QUERY names), 0 while closed. Safe from any
    // thread: it is how a statement is ended from outside.
    unsigned long ThreadId() const { return m_threadId; }

    // Runs one statement as the client sent it and hands the rows of its first result set to `sink`
    // as they come (a CALL gives its first result set). Rows are not kept: the result's `rows` stay
    // empty. When the rows, each field with its NUL, come to more than `maxResultBytes`, the
    // statement fails with kResultTooLargeError and the session is closed, which ends the rest of
    // the result on the database without reading it.
    StatementResult Execute(std::string_view statement, ResultSink& sink, std::uint64_t maxResultBytes);
    // The same, with every row kept in the result (the server's own statements, tests).
    StatementResult Execute(std::string_view statement);

    // Runs a prepared statement with text parameters bound to its placeholders (outside input never
    // becomes SQL text) and gives the first field of the first row; nothing when there is no row or
    // the statement fails (then `error` says why).
    std::optional<std::string> QueryValue(const std::string& statement,
                                          const std::vector<std::string>& parameters, std::string& error);

private:
    StatementResult Failure();
    void CloseIfConnectionLost();

    DatabaseSettings m_settings;
    MYSQL* m_mysql = nullptr;
    std::atomic<unsigned long> m_threadId{0};
};

#pragma once

#include <memory>
#include <mysql.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A session on the stand-in's MariaDB as the stand-in opens it for a client: the cp1250 connection
// character set, the lenient sql_mode the client's statements rely on, no stacked statements. Texts
// go in and come out as UTF-8; SQL NULL comes out as an empty optional.
class SchemaDatabase {
public:
    using Row = std::vector<std::optional<std::string>>;

    // Connects to the database named by the key=value file in KORVANTA_DEVSERVER_INFO (mysql_socket,
    // database, and optionally mysql_user and mysql_password). Fails the calling test when it cannot.
    static std::unique_ptr<SchemaDatabase> Open();

    // The same server, another database (for a scratch database a test builds itself).
    static std::unique_ptr<SchemaDatabase> OpenDatabase(const std::string& database);

    ~SchemaDatabase();
    SchemaDatabase(const SchemaDatabase&) = delete;
    SchemaDatabase& operator=(const SchemaDatabase&) = delete;

    // Runs one statement and reads every result it gives (a CALL may give several). False on an
    // error, whose number and text are then kept.
    bool Execute(std::string_view utf8Statement);

    // Runs one statement and returns the rows of its first result; fails the calling test on an error.
    std::vector<Row> Query(std::string_view utf8Statement);

    // The first field of the first row, for statements that select one value; fails the calling test
    // when there is none.
    std::string QueryValue(std::string_view utf8Statement);

    unsigned LastErrorNumber() const { return m_lastErrorNumber; }
    const std::string& LastError() const { return m_lastError; }

    const std::string& SocketPath() const { return m_socket; }
    const std::string& DatabaseName() const { return m_database; }

private:
    SchemaDatabase() = default;
    bool Connect(const std::string& socket, const std::string& user, const std::string& password,
                 const std::string& database);
    bool RunAndCollect(std::string_view utf8Statement, std::vector<Row>* firstResult);
    void KeepError();

    MYSQL* m_connection = nullptr;
    std::string m_socket;
    std::string m_database;
    unsigned m_lastErrorNumber = 0;
    std::string m_lastError;
};

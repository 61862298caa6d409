/*
 * Opens a test's MariaDB session through the C client library and runs statements on it. Open and
 * OpenDatabase read the key=value file named by KORVANTA_DEVSERVER_INFO, and Connect applies the
 * cp1250 character set and the session settings. Execute, Query and QueryValue all go through
 * RunAndCollect. It converts the UTF-8 statement to cp1250, reads every result set the statement
 * gives, and keeps only the rows of the first one, converted back to UTF-8. Failures are recorded
 * by KeepError; Query and QueryValue also fail the calling gtest test, while Execute only returns
 * false.
 */
#include "tests/devserver/schema/SchemaDatabase.h"

#include "platform/core/Cp1250.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

// Splits each line at its first '=', so a value may itself contain '='. Lines without '=' are
// skipped, and a repeated key keeps its last value. A missing variable or unreadable file records
// a non-fatal failure and returns an empty map, so every ValueOr falls back to its default.
std::map<std::string, std::string> ReadInfoFile() {
    std::map<std::string, std::string> values;
    const char* path = std::getenv("KORVANTA_DEVSERVER_INFO");
    if (path == nullptr) {
        ADD_FAILURE() << "KORVANTA_DEVSERVER_INFO is not set: the test needs the database fixture";
        return values;
    }
    std::ifstream file(path);
    if (!file) {
        ADD_FAILURE() << "cannot read the database fixture's info file " << path;
        return values;
    }
    std::string line;
    while (std::getline(file, line)) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) {
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return values;
}

std::string ValueOr(const std::map<std::string, std::string>& values, const std::string& key,
                    const std::string& fallback) {
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

} // namespace

// Reads the file once just to pick the database name ("korvanta" when the key is absent);
// OpenDatabase reads it again for the connection keys.
std::unique_ptr<SchemaDatabase> SchemaDatabase::Open() {
    const auto info = ReadInfoFile();
    return OpenDatabase(ValueOr(info, "database", "korvanta"));
}

std::unique_ptr<SchemaDatabase> SchemaDatabase::OpenDatabase(const std::string& database) {
    const auto info = ReadInfoFile();
    std::unique_ptr<SchemaDatabase> session(new SchemaDatabase);
    if (!session->Connect(ValueOr(info, "mysql_socket", ""), ValueOr(info, "mysql_user", "root"),
                          ValueOr(info, "mysql_password", ""), database)) {
        // ADD_FAILURE does not stop the test and the session is still returned, so later
        // statements fail with the library's error rather than on a null pointer.
        ADD_FAILURE() << "cannot connect to the database: " << session->LastError();
    }
    return session;
}

// The handle is null only when mysql_init failed, which is the one case where nothing needs
// closing.
SchemaDatabase::~SchemaDatabase() {
    if (m_connection != nullptr) {
        mysql_close(m_connection);
    }
}

bool SchemaDatabase::Connect(const std::string& socket, const std::string& user, const std::string& password,
                             const std::string& database) {
    // Stored before connecting, so SocketPath and DatabaseName answer even for a session that
    // failed to connect.
    m_socket = socket;
    m_database = database;
    m_connection = mysql_init(nullptr);
    if (m_connection == nullptr) {
        m_lastError = "out of memory";
        return false;
    }
    // Set before connecting so the session speaks cp1250 from the start, which is why
    // RunAndCollect converts each statement and each field.
    mysql_options(m_connection, MYSQL_SET_CHARSET_NAME, "cp1250");
    const unsigned timeoutSeconds = 30;
    // The option reads an unsigned int through a pointer, hence the named local.
    mysql_options(m_connection, MYSQL_OPT_CONNECT_TIMEOUT, &timeoutSeconds);
    // A null host and port 0 with a socket path connect over the local socket.
    // CLIENT_MULTI_RESULTS lets a CALL return several result sets, but without
    // CLIENT_MULTI_STATEMENTS one string may hold only one statement.
    if (mysql_real_connect(m_connection, nullptr, user.c_str(), password.c_str(), database.c_str(), 0,
                           socket.c_str(), CLIENT_MULTI_RESULTS) == nullptr) {
        KeepError();
        return false;
    }
    // The session settings the stand-in gives every client connection. Tests roll back what they write;
    // reading committed rows keeps their locks short while other tests run beside them.
    return Execute("SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION', time_zone='SYSTEM'") &&
           Execute("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
}

bool SchemaDatabase::Execute(std::string_view utf8Statement) {
    return RunAndCollect(utf8Statement, nullptr);
}

std::vector<SchemaDatabase::Row> SchemaDatabase::Query(std::string_view utf8Statement) {
    std::vector<Row> rows;
    if (!RunAndCollect(utf8Statement, &rows)) {
        ADD_FAILURE() << "statement failed: " << m_lastError << "\n" << utf8Statement;
    }
    return rows;
}

// A NULL first field counts as no value and fails the test, while an empty string value is
// returned as "" without failing.
std::string SchemaDatabase::QueryValue(std::string_view utf8Statement) {
    const auto rows = Query(utf8Statement);
    if (rows.empty() || rows.front().empty() || !rows.front().front()) {
        ADD_FAILURE() << "no value from: " << utf8Statement;
        return {};
    }
    return *rows.front().front();
}

bool SchemaDatabase::RunAndCollect(std::string_view utf8Statement, std::vector<Row>* firstResult) {
    // Cleared first so that LastError describes only this statement.
    m_lastErrorNumber = 0;
    m_lastError.clear();
    if (m_connection == nullptr) {
        m_lastError = "not connected";
        return false;
    }
    const std::string statement = plat::Utf8ToCp1250(utf8Statement);
    if (mysql_real_query(m_connection, statement.data(), statement.size()) != 0) {
        KeepError();
        return false;
    }
    // Only the first result set is copied; later sets, such as the status a CALL sends last, are
    // still read and freed, because the connection cannot take a new statement until every result
    // has been read.
    bool first = true;
    for (;;) {
        MYSQL_RES* result = mysql_store_result(m_connection);
        if (result != nullptr) {
            const unsigned fieldCount = mysql_num_fields(result);
            while (MYSQL_ROW row = mysql_fetch_row(result)) {
                if (first && firstResult != nullptr) {
                    // Lengths are taken from the library rather than from strlen, so fields
                    // holding zero bytes are copied whole.
                    const unsigned long* lengths = mysql_fetch_lengths(result);
                    Row fields;
                    for (unsigned field = 0; field < fieldCount; ++field) {
                        if (row[field] == nullptr) {
                            fields.emplace_back();
                        } else {
                            fields.emplace_back(
                                plat::Cp1250ToUtf8(std::string_view(row[field], lengths[field])));
                        }
                    }
                    firstResult->push_back(std::move(fields));
                }
            }
            mysql_free_result(result);
            first = false;
        } else if (mysql_field_count(m_connection) != 0) {
            KeepError();
            return false;
        }
        // The return value is 0 when another result follows, -1 when none is left, and above 0 on
        // an error. For example, a CALL doing one SELECT stores its rows on the first pass (0),
        // then reads the status with no fields (-1), and returns true.
        const int next = mysql_next_result(m_connection);
        if (next > 0) {
            KeepError();
            return false;
        }
        if (next < 0) {
            return true;
        }
    }
}

// The server's message arrives in the connection's cp1250 and is kept as UTF-8 like every other
// text.
void SchemaDatabase::KeepError() {
    m_lastErrorNumber = mysql_errno(m_connection);
    m_lastError = plat::Cp1250ToUtf8(mysql_error(m_connection));
}

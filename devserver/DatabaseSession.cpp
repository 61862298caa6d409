/*
 * Wraps one MariaDB connector handle. Open connects over the Unix socket and runs the session
 * setup. Execute streams the first result set of a client statement into a ResultSink under a byte
 * cap, and QueryValue runs a prepared statement for one value. Both open the session lazily when
 * it is closed. Errors that show a lost connection close it, so the next call reconnects. Failure
 * reads the error from the handle, so it must run before anything closes the handle.
 */
#include "devserver/DatabaseSession.h"

#include <cstring>
#include <errmsg.h>
#include <memory>
#include <mutex>
#include <mysql.h>
#include <utility>

namespace {

// Runs after every connect, so a reconnected session gets the same mode and time zone.
constexpr const char* kSessionSetup =
    "SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION', SESSION time_zone='SYSTEM'";

void InitialiseLibraryOnce() {
    static std::once_flag once;
    // call_once runs the library setup once per process, even when sessions are built on several
    // threads at once.
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

// Passing null makes the connector use its own default instead of an empty name or password.
const char* NullIfEmpty(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

// SQL NULL becomes the text "NULL", and a value is cut at its first NUL byte: "ab\0c" with length
// 4 gives "ab". The view points into the connector's row buffer, which the next fetch replaces.
std::string_view FieldText(const char* value, unsigned long length) {
    if (value == nullptr)
        return "NULL";
    const std::string_view text(value, length);
    return text.substr(0, text.find('\0'));
}

std::vector<std::string> FieldNames(MYSQL_RES* set) {
    const unsigned fieldCount = mysql_num_fields(set);
    const MYSQL_FIELD* fields = mysql_fetch_fields(set);
    std::vector<std::string> names;
    for (unsigned i = 0; i < fieldCount; ++i)
        names.emplace_back(fields[i].name, fields[i].name_length);
    return names;
}

// Keeps every row in the result.
class KeepingSink final : public ResultSink {
public:
    explicit KeepingSink(StatementResult& result) : m_result(result) {}
    void BeginResultSet(const std::vector<std::string>& fieldNames) override {
        m_result.fieldNames = fieldNames;
    }
    void AddRow(const std::vector<std::string_view>& fields) override {
        m_result.rows.emplace_back(fields.begin(), fields.end());
    }

private:
    StatementResult& m_result;
};

struct StatementCloser {
    void operator()(MYSQL_STMT* statement) const { mysql_stmt_close(statement); }
};

} // namespace

DatabaseSession::DatabaseSession(DatabaseSettings settings) : m_settings(std::move(settings)) {
    InitialiseLibraryOnce();
}

DatabaseSession::~DatabaseSession() {
    Close();
}

bool DatabaseSession::Open(std::string& error) {
    // Closing first means reopening never leaves the previous handle behind.
    Close();
    m_mysql = mysql_init(nullptr);
    if (m_mysql == nullptr) {
        error = "out of memory";
        return false;
    }
    const unsigned connectTimeoutSeconds = 10;
    // LOAD DATA LOCAL would let a statement make this process read its own files.
    const unsigned localInfile = 0;
    mysql_options(m_mysql, MYSQL_SET_CHARSET_NAME, "cp1250");
    mysql_options(m_mysql, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeoutSeconds);
    mysql_options(m_mysql, MYSQL_OPT_LOCAL_INFILE, &localInfile);
    // A null host with a socket path connects over the Unix socket. CLIENT_MULTI_RESULTS is what
    // lets CALL return its result sets.
    if (mysql_real_connect(m_mysql, nullptr, NullIfEmpty(m_settings.user), NullIfEmpty(m_settings.password),
                           NullIfEmpty(m_settings.database), 0, m_settings.socket.c_str(),
                           CLIENT_MULTI_RESULTS) == nullptr ||
        mysql_query(m_mysql, kSessionSetup) != 0) {
        // The message is taken before Close frees the handle it lives in.
        error = mysql_error(m_mysql);
        Close();
        return false;
    }
    m_threadId = mysql_thread_id(m_mysql);
    return true;
}

void DatabaseSession::Close() {
    m_threadId = 0;
    if (m_mysql != nullptr) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
}

// Only these three codes close the session; any other error keeps it open. It reads the handle, so
// it must only run while the session is open.
void DatabaseSession::CloseIfConnectionLost() {
    const unsigned number = mysql_errno(m_mysql);
    if (number == CR_SERVER_GONE_ERROR || number == CR_SERVER_LOST || number == CR_CONNECTION_ERROR)
        Close();
}

// A failure never reports error number 0: a missing number becomes CR_UNKNOWN_ERROR.
StatementResult DatabaseSession::Failure() {
    StatementResult result;
    result.errorNumber = mysql_errno(m_mysql);
    result.errorMessage = mysql_error(m_mysql);
    if (result.errorNumber == 0)
        result.errorNumber = CR_UNKNOWN_ERROR;
    CloseIfConnectionLost();
    return result;
}

StatementResult DatabaseSession::Execute(std::string_view statement, ResultSink& sink,
                                         std::uint64_t maxResultBytes) {
    if (!IsOpen()) {
        StatementResult result;
        // When opening fails, the result carries CR_CONNECTION_ERROR and noSession, and the
        // statement never runs.
        if (!Open(result.errorMessage)) {
            result.errorNumber = CR_CONNECTION_ERROR;
            result.noSession = true;
            return result;
        }
    }
    if (mysql_real_query(m_mysql, statement.data(), statement.size()) != 0)
        return Failure();
    StatementResult result;
    int status = 0;
    do {
        // Rows are fetched one at a time (not stored), so memory does not grow with the result.
        MYSQL_RES* set = mysql_use_result(m_mysql);
        // No set with no fields is a statement without rows, such as the status a CALL ends with.
        // No set while fields are expected means the fetch failed.
        if (set == nullptr) {
            if (mysql_field_count(m_mysql) != 0)
                return Failure();
        } else if (result.hasResultSet) {
            // Only the first result set is wanted; freeing reads and drops the rest.
            mysql_free_result(set);
        } else {
            result.hasResultSet = true;
            sink.BeginResultSet(FieldNames(set));
            std::vector<std::string_view> fields(mysql_num_fields(set));
            std::uint64_t bytes = 0;
            while (MYSQL_ROW row = mysql_fetch_row(set)) {
                const unsigned long* lengths = mysql_fetch_lengths(set);
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    fields[i] = FieldText(row[i], lengths[i]);
                    // Each field counts its length plus one. A row of "abc" and NULL adds 4 + 5 =
                    // 9, and the total runs across rows. The check comes before AddRow, so the row
                    // that crosses the limit never reaches the sink.
                    bytes += fields[i].size() + 1;
                }
                if (bytes > maxResultBytes) {
                    mysql_free_result(set);
                    // Reading the rest only to drop it could take long; a closed session ends it.
                    Close();
                    StatementResult tooLarge;
                    tooLarge.errorNumber = kResultTooLargeError;
                    tooLarge.errorMessage = "the result is larger than the server's limit of " +
                                            std::to_string(maxResultBytes) + " bytes";
                    // This is a fresh result, so hasResultSet and rowCount are not set. Rows
                    // already handed to the sink stay with it.
                    return tooLarge;
                }
                sink.AddRow(fields);
                ++result.rowCount;
            }
            // mysql_fetch_row returns null both at the end and on an error. The error number tells
            // them apart and is read before the set is freed.
            const bool broken = mysql_errno(m_mysql) != 0;
            mysql_free_result(set);
            if (broken)
                return Failure();
        }
        // mysql_next_result returns 0 for another result, -1 when none is left, and a positive
        // value on an error.
        status = mysql_next_result(m_mysql);
    } while (status == 0);
    if (status > 0)
        return Failure();
    result.succeeded = true;
    return result;
}

StatementResult DatabaseSession::Execute(std::string_view statement) {
    StatementResult kept;
    KeepingSink sink(kept);
    // UINT64_MAX means no cap. The rows are collected in `kept` and moved into the returned
    // result, because the streaming call builds a result of its own.
    StatementResult result = Execute(statement, sink, UINT64_MAX);
    result.fieldNames = std::move(kept.fieldNames);
    result.rows = std::move(kept.rows);
    return result;
}

std::optional<std::string> DatabaseSession::QueryValue(const std::string& statement,
                                                       const std::vector<std::string>& parameters,
                                                       std::string& error) {
    if (!IsOpen() && !Open(error))
        return std::nullopt;
    std::unique_ptr<MYSQL_STMT, StatementCloser> prepared(mysql_stmt_init(m_mysql));
    if (!prepared || mysql_stmt_prepare(prepared.get(), statement.data(), statement.size()) != 0 ||
        mysql_stmt_param_count(prepared.get()) != parameters.size()) {
        error = prepared ? mysql_stmt_error(prepared.get()) : "out of memory";
        return std::nullopt;
    }
    // Every parameter is bound as a string whose buffer points into `parameters`, so those must
    // stay unchanged until execute returns.
    std::vector<MYSQL_BIND> binds(parameters.size());
    std::vector<unsigned long> lengths(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        lengths[i] = parameters[i].size();
        binds[i].buffer_type = MYSQL_TYPE_STRING;
        binds[i].buffer = const_cast<char*>(parameters[i].data());
        binds[i].buffer_length = lengths[i];
        binds[i].length = &lengths[i];
    }
    // A value longer than 1024 bytes comes back truncated, which is neither 1 nor MYSQL_NO_DATA. A
    // 1500-byte value sets valueLength to 1500, and the min below keeps its first 1024 bytes.
    char value[1024] = {};
    unsigned long valueLength = 0;
    my_bool isNull = 0;
    MYSQL_BIND output{};
    output.buffer_type = MYSQL_TYPE_STRING;
    output.buffer = value;
    output.buffer_length = sizeof value;
    output.length = &valueLength;
    output.is_null = &isNull;
    // A statement that yields no columns counts as a failure, since it has no value to give.
    if ((!binds.empty() && mysql_stmt_bind_param(prepared.get(), binds.data()) != 0) ||
        mysql_stmt_execute(prepared.get()) != 0 || mysql_stmt_field_count(prepared.get()) == 0 ||
        mysql_stmt_bind_result(prepared.get(), &output) != 0) {
        error = mysql_stmt_error(prepared.get());
        CloseIfConnectionLost();
        return std::nullopt;
    }
    const int fetched = mysql_stmt_fetch(prepared.get());
    if (fetched == 1) {
        error = mysql_stmt_error(prepared.get());
        return std::nullopt;
    }
    // No row gives nothing and leaves `error` untouched.
    if (fetched == MYSQL_NO_DATA)
        return std::nullopt;
    std::string text =
        isNull ? std::string("NULL") : std::string(value, std::min<unsigned long>(valueLength, sizeof value));
    // Reads any remaining rows so none are left pending on the connection when the statement is
    // closed.
    while (mysql_stmt_fetch(prepared.get()) == 0) {
    }
    return text;
}

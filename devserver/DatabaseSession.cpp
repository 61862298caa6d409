#include "devserver/DatabaseSession.h"

#include <cstring>
#include <errmsg.h>
#include <memory>
#include <mutex>
#include <mysql.h>
#include <utility>

namespace {

constexpr const char* kSessionSetup =
    "SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION', SESSION time_zone='SYSTEM'";

void InitialiseLibraryOnce() {
    static std::once_flag once;
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

const char* NullIfEmpty(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

std::string FieldText(const char* value, unsigned long length) {
    if (value == nullptr)
        return "NULL";
    const void* nul = std::memchr(value, '\0', length);
    return std::string(value, nul != nullptr ? static_cast<const char*>(nul) - value : length);
}

void CaptureResultSet(MYSQL_RES* set, StatementResult& result) {
    result.hasResultSet = true;
    const unsigned fieldCount = mysql_num_fields(set);
    const MYSQL_FIELD* fields = mysql_fetch_fields(set);
    for (unsigned i = 0; i < fieldCount; ++i)
        result.fieldNames.emplace_back(fields[i].name, fields[i].name_length);
    result.rows.reserve(mysql_num_rows(set));
    while (MYSQL_ROW row = mysql_fetch_row(set)) {
        const unsigned long* lengths = mysql_fetch_lengths(set);
        auto& values = result.rows.emplace_back();
        values.reserve(fieldCount);
        for (unsigned i = 0; i < fieldCount; ++i)
            values.push_back(FieldText(row[i], lengths[i]));
    }
}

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
    if (mysql_real_connect(m_mysql, nullptr, NullIfEmpty(m_settings.user), NullIfEmpty(m_settings.password),
                           NullIfEmpty(m_settings.database), 0, m_settings.socket.c_str(),
                           CLIENT_MULTI_RESULTS) == nullptr ||
        mysql_query(m_mysql, kSessionSetup) != 0) {
        error = mysql_error(m_mysql);
        Close();
        return false;
    }
    return true;
}

void DatabaseSession::Close() {
    if (m_mysql != nullptr) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
}

void DatabaseSession::CloseIfConnectionLost() {
    const unsigned number = mysql_errno(m_mysql);
    if (number == CR_SERVER_GONE_ERROR || number == CR_SERVER_LOST || number == CR_CONNECTION_ERROR)
        Close();
}

StatementResult DatabaseSession::Failure() {
    StatementResult result;
    result.errorNumber = mysql_errno(m_mysql);
    result.errorMessage = mysql_error(m_mysql);
    if (result.errorNumber == 0)
        result.errorNumber = CR_UNKNOWN_ERROR;
    CloseIfConnectionLost();
    return result;
}

StatementResult DatabaseSession::Execute(std::string_view statement) {
    if (!IsOpen()) {
        StatementResult result;
        if (!Open(result.errorMessage)) {
            result.errorNumber = CR_CONNECTION_ERROR;
            return result;
        }
    }
    if (mysql_real_query(m_mysql, statement.data(), statement.size()) != 0)
        return Failure();
    StatementResult result;
    int status = 0;
    do {
        if (MYSQL_RES* set = mysql_store_result(m_mysql)) {
            if (!result.hasResultSet)
                CaptureResultSet(set, result);
            mysql_free_result(set);
        } else if (mysql_field_count(m_mysql) != 0) {
            return Failure();
        }
        status = mysql_next_result(m_mysql);
    } while (status == 0);
    if (status > 0)
        return Failure();
    result.succeeded = true;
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
    std::vector<MYSQL_BIND> binds(parameters.size());
    std::vector<unsigned long> lengths(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        lengths[i] = parameters[i].size();
        binds[i].buffer_type = MYSQL_TYPE_STRING;
        binds[i].buffer = const_cast<char*>(parameters[i].data());
        binds[i].buffer_length = lengths[i];
        binds[i].length = &lengths[i];
    }
    char value[1024] = {};
    unsigned long valueLength = 0;
    my_bool isNull = 0;
    MYSQL_BIND output{};
    output.buffer_type = MYSQL_TYPE_STRING;
    output.buffer = value;
    output.buffer_length = sizeof value;
    output.length = &valueLength;
    output.is_null = &isNull;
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
    if (fetched == MYSQL_NO_DATA)
        return std::nullopt;
    std::string text =
        isNull ? std::string("NULL") : std::string(value, std::min<unsigned long>(valueLength, sizeof value));
    while (mysql_stmt_fetch(prepared.get()) == 0) {
    }
    return text;
}

/*
 * Wraps one DatabaseSession, opened in the constructor, and turns its results into tables of UTF-8
 * strings. Each statement is converted to Windows-1250 before it is sent, and each returned field
 * is converted back. Query is the base for Execute and QueryValue and throws with the database's
 * message when a statement fails. ClaimFree calls the session directly so that it can tell a
 * duplicate-key refusal apart from other errors. The operator helpers and UniqueName build the
 * statements and names for rows that one test owns.
 */
#include "tests/support/DevServerDatabase.h"

#include "common/SqlText.h"
#include "devserver/DatabaseSession.h"
#include "platform/core/Cp1250.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace {

// Returns the text before the first newline; a file that cannot be opened gives an empty string,
// because getline on a failed stream leaves `line` empty.
std::string ReadFirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// ER_DUP_ENTRY: a unique key already holds the value.
constexpr unsigned kDuplicateEntry = 1062;

// Every value put into a statement in this file goes through here: EscapeSqlString first, then the
// surrounding single quotes.
std::string Quoted(const std::string& text) {
    return "'" + EscapeSqlString(text) + "'";
}

} // namespace

// An empty password-file path means an empty password. Otherwise the password is that file's first
// line.
DevServerDatabase::DevServerDatabase(const DevServerInfo& info)
    : m_session(std::make_unique<DatabaseSession>(DatabaseSettings{
          info.mysqlSocket, info.database, info.mysqlUser,
          info.mysqlPasswordFile.empty() ? std::string() : ReadFirstLine(info.mysqlPasswordFile)})) {
    std::string error;
    // Throwing here means no object exists whose session failed to open.
    if (!m_session->Open(error))
        throw std::runtime_error("cannot reach the fixture's database: " + error);
}

DevServerDatabase::~DevServerDatabase() = default;

std::vector<std::vector<std::string>> DevServerDatabase::Query(const std::string& statement) {
    const StatementResult result = m_session->Execute(plat::Utf8ToCp1250(statement));
    if (!result.succeeded)
        throw std::runtime_error("SQL failed (" + result.errorMessage + "): " + statement);
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : result.rows) {
        // Each result row gets its own entry, so a row with no fields still shows up as an empty
        // vector.
        auto& converted = rows.emplace_back();
        for (const auto& field : row)
            converted.push_back(plat::Cp1250ToUtf8(field));
    }
    return rows;
}

void DevServerDatabase::Execute(const std::string& statement) {
    Query(statement);
}

// Reads only the first field of the first row and ignores the rest. It throws both for an empty
// result and for a first row with no fields.
std::string DevServerDatabase::QueryValue(const std::string& statement) {
    const auto rows = Query(statement);
    if (rows.empty() || rows.front().empty())
        throw std::runtime_error("no row: " + statement);
    return rows.front().front();
}

void DevServerDatabase::CreateOperator(const std::string& login, const std::string& password) {
    // Login and password are quoted and escaped; the template id and the language are fixed
    // values.
    Execute("INSERT INTO `installers` (`name`, `pass`, `rightTemplateId`, `language`) VALUES (" +
            Quoted(login) + ", " + Quoted(password) + ", 1, 'lang_eng')");
}

void DevServerDatabase::DeleteOperator(const std::string& login) {
    Execute(DeleteOperatorStatement(login));
}

// Static, so a cleanup guard can build and keep this text without holding the object.
std::string DevServerDatabase::DeleteOperatorStatement(const std::string& login) {
    return "DELETE FROM `installers` WHERE `name` = " + Quoted(login);
}

// The pid separates processes and the counter separates calls within one process. For example,
// prefix "op" in process 4242 gives "op_4242_1", then "op_4242_2".
std::string DevServerDatabase::UniqueName(const std::string& prefix) {
    static std::atomic<unsigned> counter{0};
    return prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

std::uint64_t DevServerDatabase::ClaimFree(std::uint64_t low, std::uint64_t count,
                                           const std::function<std::string(std::uint64_t)>& insertFor) {
    // Rejecting zero also keeps the `% count` below from dividing by zero.
    if (count == 0)
        throw std::invalid_argument("no candidates to claim");
    // Processes start at different candidates, so that a claim seldom meets another one.
    static std::atomic<unsigned> claims{0};
    // Example: pid 3, first claim, count 10 gives 3*7919 + 0 = 23757, and 23757 % 10 = 7. The
    // candidates then run low+7, low+8, low+9, low+0, and so on up to low+6.
    const std::uint64_t start = (static_cast<std::uint64_t>(getpid()) * 7919u + claims++) % count;
    for (std::uint64_t tried = 0; tried < count; ++tried) {
        // Wraps around inside [low, low + count), so each candidate is tried exactly once.
        const std::uint64_t candidate = low + (start + tried) % count;
        const std::string statement = insertFor(candidate);
        // The session is called directly rather than through Query, which would throw before the
        // error number could be checked.
        const StatementResult result = m_session->Execute(plat::Utf8ToCp1250(statement));
        if (result.succeeded)
            return candidate;
        // Only a duplicate key moves on to the next candidate; any other error stops the search.
        if (result.errorNumber != kDuplicateEntry)
            throw std::runtime_error("SQL failed (" + result.errorMessage + "): " + statement);
    }
    throw std::runtime_error("every candidate from " + std::to_string(low) + " on is taken");
}

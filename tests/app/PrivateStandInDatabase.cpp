#include "tests/app/PrivateStandInDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <set>
#include <stdexcept>
#include <unistd.h>

namespace {

// Each embedded single quote closes the quoting, adds an escaped quote and reopens it, so it's
// becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string AdministratorName() {
    const passwd* entry = getpwuid(geteuid());
    if (entry == nullptr)
        throw std::runtime_error("no name for the user running the tests");
    return entry->pw_name;
}

} // namespace

PrivateStandInDatabase::PrivateStandInDatabase(const DevServerInfo& info)
    : m_info(info), m_name("korvanta_app_" + std::to_string(getpid())) {
    // No database is named here because it does not exist yet. Dropping first removes one left
    // over from an earlier process with the same pid.
    RunClient({}, "-e " + ShellQuoted(
                              "DROP DATABASE IF EXISTS `" + m_name + "`; CREATE DATABASE `" + m_name +
                              "` CHARACTER SET cp1250 COLLATE cp1250_general_ci; GRANT ALL PRIVILEGES ON `" +
                              m_name + "`.* TO '" + m_info.mysqlUser + "'@'localhost';"));
    // std::set sorts the paths, so the schema files load in name order, not directory order.
    std::set<std::string> schemaFiles;
    for (const auto& entry : std::filesystem::directory_iterator(KORVANTA_SCHEMA_DIR)) {
        if (entry.path().extension() == ".sql")
            schemaFiles.insert(entry.path().string());
    }
    for (const std::string& file : schemaFiles)
        RunClient(m_name, "< " + ShellQuoted(file));
}

PrivateStandInDatabase::~PrivateStandInDatabase() {
    // A destructor must not throw, so a failed drop is swallowed.
    try {
        RunClient({}, "-e " + ShellQuoted("DROP DATABASE IF EXISTS `" + m_name + "`;"));
    } catch (const std::exception&) {
        // The fixture's database goes with the fixture anyway.
    }
}

void PrivateStandInDatabase::Execute(const std::string& statements) {
    RunClient(m_name, "-e " + ShellQuoted(statements));
}

void PrivateStandInDatabase::RunClient(const std::string& database, const std::string& arguments) {
    const std::string command = "mariadb --no-defaults --socket=" + ShellQuoted(m_info.mysqlSocket) +
                                " --user=" + ShellQuoted(AdministratorName()) +
                                " --default-character-set=utf8mb4 " +
                                (database.empty() ? "" : ShellQuoted(database)) + " " + arguments;
    // Any nonzero status, including a shell that could not run the client, throws with the whole
    // command.
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("the database client failed: " + command);
}

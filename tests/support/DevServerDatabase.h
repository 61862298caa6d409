#pragma once

#include "tests/support/DevServerInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DatabaseSession;

// Runs SQL directly on the fixture's MariaDB, for setting up rows and checking what the stand-in
// stored. Statements are written in UTF-8 and sent in Windows-1250, as the client sends them; result
// texts come back in UTF-8. The database is shared by every test running in parallel: use names and
// rows of your own (UniqueName) and remove them when done.
class DevServerDatabase {
public:
    explicit DevServerDatabase(const DevServerInfo& info);
    ~DevServerDatabase();
    DevServerDatabase(const DevServerDatabase&) = delete;
    DevServerDatabase& operator=(const DevServerDatabase&) = delete;

    // Throws std::runtime_error with the database's message when the statement fails.
    void Execute(const std::string& statement);
    std::vector<std::vector<std::string>> Query(const std::string& statement);
    // The first field of the first row; throws when there is no row.
    std::string QueryValue(const std::string& statement);

    // An operator (an `installers` row) with the supervisor template; the password is hashed by the
    // database as any written password is.
    void CreateOperator(const std::string& login, const std::string& password);
    void DeleteOperator(const std::string& login);
    // The statement DeleteOperator runs, for a guard that runs it when the test leaves.
    static std::string DeleteOperatorStatement(const std::string& login);

    // `prefix` followed by a suffix no other test process uses; at most prefix + 14 characters
    // (operator names hold 32).
    static std::string UniqueName(const std::string& prefix);

    // Claims a value no test running beside this one holds (a door address, a camera) through a
    // unique key: runs `insertFor(candidate)` for the candidates of [low, low + count), starting at
    // one picked by this process, until a row goes in without a duplicate key, and returns that
    // candidate. The inserted row is the claim: remove it when done. Throws std::runtime_error when
    // every candidate is taken or a statement fails for another reason.
    std::uint64_t ClaimFree(std::uint64_t low, std::uint64_t count,
                            const std::function<std::string(std::uint64_t candidate)>& insertFor);

private:
    std::unique_ptr<DatabaseSession> m_session;
};

#include "tests/support/StatementsAtExit.h"

#include "tests/support/DevServerDatabase.h"

#include <chrono>
#include <exception>
#include <gtest/gtest.h>
#include <string_view>
#include <thread>

namespace {

constexpr int kDeadlockTries = 10;

// A clean-up on a table other suites' transactions are rewriting at the same moment may be chosen as
// a deadlock's victim; the server asks for it to be sent again, and nothing of it was done. Sent
// again at once it meets the same transaction still running, so each try waits a little longer.
void ExecuteRetryingDeadlocks(DevServerDatabase& database, const std::string& statement) {
    for (int attempt = 1;; ++attempt) {
        try {
            database.Execute(statement);
            return;
        } catch (const std::exception& error) {
            const bool deadlock =
                std::string_view(error.what()).find("Deadlock found") != std::string_view::npos;
            if (!deadlock || attempt == kDeadlockTries)
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(50 * attempt));
        }
    }
}

} // namespace

StatementsAtExit::StatementsAtExit(DevServerDatabase& database, std::string statement)
    : m_database(database) {
    Add(std::move(statement));
}

StatementsAtExit::~StatementsAtExit() {
    for (auto it = m_statements.rbegin(); it != m_statements.rend(); ++it) {
        try {
            ExecuteRetryingDeadlocks(m_database, *it);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

void StatementsAtExit::Add(std::string statement) {
    m_statements.push_back(std::move(statement));
}

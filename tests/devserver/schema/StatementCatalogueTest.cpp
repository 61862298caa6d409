#include "tests/support/StatementCatalogue.h"

#include "tests/devserver/schema/SchemaDatabase.h"
#include "tests/support/TestData.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace {

// Deadlocks and lock waits come from other tests writing the same rows at the same moment; the
// statement itself is fine, so it is tried again.
bool IsTransientLockError(unsigned errorNumber) {
    return errorNumber == 1213 || errorNumber == 1205;
}

// Runs one statement in a transaction that is rolled back, so that the demo site stays as it was for
// every other statement and test. Empty when it ran, else the server's error.
std::string RunRolledBack(SchemaDatabase& database, const std::string& statement) {
    for (int attempt = 0;; ++attempt) {
        if (!database.Execute("START TRANSACTION")) {
            return database.LastError();
        }
        const bool ran = database.Execute(statement);
        const unsigned errorNumber = database.LastErrorNumber();
        const std::string error = database.LastError();
        database.Execute("ROLLBACK");
        if (ran) {
            return {};
        }
        if (!IsTransientLockError(errorNumber) || attempt == 3) {
            return error;
        }
    }
}

std::string TestNameOf(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.rfind('.'));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class StatementCatalogueTest : public testing::TestWithParam<std::string> {};

// Every statement the client sends, with sample values, must run on the schema and the demo site:
// no unknown table, column or routine, no syntax the server refuses.
TEST_P(StatementCatalogueTest, EveryStatementRunsOnTheSchema) {
    const auto entries = ReadStatementCatalogue(TestDataPath("statements/" + GetParam()));
    ASSERT_FALSE(entries.empty());
    const auto database = SchemaDatabase::Open();
    for (const auto& entry : entries) {
        const std::string error = RunRolledBack(*database, entry.statement);
        EXPECT_TRUE(error.empty()) << entry.origin << ":\n  " << error << "\n  " << entry.statement;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, StatementCatalogueTest, testing::ValuesIn(ListStatementCatalogues()),
                         TestNameOf);

// The runner must see a refused statement as a failure, or the check above proves nothing.
TEST(StatementCatalogueRunnerTest, ReportsUnknownColumnsAndTables) {
    const auto database = SchemaDatabase::Open();
    EXPECT_NE(RunRolledBack(*database, "SELECT `noSuchColumn` FROM `users`"), "");
    EXPECT_NE(RunRolledBack(*database, "SELECT 1 FROM `noSuchTable`"), "");
    EXPECT_NE(RunRolledBack(*database, "CALL NoSuchProcedure()"), "");
    EXPECT_EQ(RunRolledBack(*database, "SELECT 1"), "");
}

} // namespace

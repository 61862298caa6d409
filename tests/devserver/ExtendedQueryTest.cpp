// The extended road (command 24): the whole result as a zip archive in the file store, fetched with
// command 19.

#include "platform/core/Cp1250.h"
#include "tests/devserver/StandInTest.h"

#include <chrono>

namespace {

using DevServerExtendedQueryTest = StandInTest;
using Entries = std::map<std::string, std::string>;

const std::string kNul(1, '\0');

Entries Archive(const std::string& errorLevel, const std::string& rows, const std::string& fields,
                const std::string& names, const std::string& data) {
    return {{"error_level", errorLevel},
            {"num_result_rows", rows},
            {"num_fields", fields},
            {"field_names", names},
            {"result_rows", data}};
}

TEST_F(DevServerExtendedQueryTest, ArchiveHoldsTheFiveEntries) {
    StartServer();
    auto client = LoggedInClient();
    struct Case {
        const char* name;
        std::string statement;
        Entries expected;
    } const cases[] = {
        {"rows", plat::Utf8ToCp1250("SELECT 7 AS a, '' AS b, 'Kovács' AS c UNION ALL SELECT 8, NULL, 'x'"),
         Archive("0", "2", "3", "a" + kNul + "b" + kNul + "c" + kNul,
                 "7" + kNul + kNul + "Kov\xE1" + "cs" + kNul + "8" + kNul + "NULL" + kNul + "x" + kNul)},
        {"no rows", "SELECT 1 AS a, 2 AS b FROM DUAL WHERE 0",
         Archive("0", "0", "2", "a" + kNul + "b" + kNul, "")},
        {"no result set", "DO 1", Archive("0", "-1", "0", "", "")},
        // 1146: no such table.
        {"failed statement", "SELECT * FROM `no_such_table`", Archive("1146", "0", "0", "", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = client->QueryExtended(0, c.statement);
        ASSERT_FALSE(name.empty());
        ASSERT_NE(name.front(), '-') << name;
        EXPECT_EQ(name.find_first_of("/\\ "), std::string::npos) << name;
        const auto archive = client->Download(".\\" + name);
        ASSERT_TRUE(archive.has_value());
        auto entries = ReadZipEntries(*archive);
        ASSERT_TRUE(entries.has_value());
        entries->erase("error_message");
        EXPECT_EQ(*entries, c.expected);
        // A result is fetched once; then it is gone.
        EXPECT_FALSE(client->Download(".\\" + name).has_value());
    }
}

TEST_F(DevServerExtendedQueryTest, EachSlotGetsItsOwnResult) {
    StartServer();
    auto client = LoggedInClient();
    std::string names[4];
    for (int slot = 0; slot < 4; ++slot) {
        names[slot] = client->QueryExtended(slot, "SELECT " + std::to_string(slot * 11) + " AS v");
        ASSERT_FALSE(names[slot].empty());
        ASSERT_NE(names[slot].front(), '-');
    }
    for (int slot = 3; slot >= 0; --slot) {
        const auto archive = client->Download(".\\" + names[slot]);
        ASSERT_TRUE(archive.has_value()) << "slot " << slot;
        const auto entries = ReadZipEntries(*archive);
        ASSERT_TRUE(entries.has_value());
        EXPECT_EQ(entries->at("result_rows"), std::to_string(slot * 11) + kNul) << "slot " << slot;
    }
}

TEST_F(DevServerExtendedQueryTest, SlowResultIsNeverSeenHalfWritten) {
    ServerOptions options = DefaultOptions();
    // Answer with the name at once, so that the client polls while the statement runs and while the
    // archive is being written.
    options.extendedSyncWaitMs = 0;
    StartServer(options);
    auto client = LoggedInClient();
    const std::string name = client->QueryExtended(0, "SELECT s.seq, REPEAT('x', 40) FROM (SELECT SLEEP(0.3) "
                                                      "AS p) AS d JOIN seq_1_to_30000 AS s ORDER BY s.seq");
    ASSERT_FALSE(name.empty());
    ASSERT_NE(name.front(), '-');
    int emptyPolls = 0;
    std::optional<std::string> archive;
    // Polled without pause, as the client's loop does; the 60 s are the client's own limit.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!archive && std::chrono::steady_clock::now() < giveUp) {
        archive = client->Download(".\\" + name);
        if (!archive)
            ++emptyPolls;
    }
    EXPECT_GT(emptyPolls, 0) << "the statement was still running at the first poll";
    ASSERT_TRUE(archive.has_value());
    const auto entries = ReadZipEntries(*archive);
    ASSERT_TRUE(entries.has_value()) << "the first file seen is a complete archive";
    EXPECT_EQ(entries->at("num_result_rows"), "30000");
    std::string expectedRows;
    for (int seq = 1; seq <= 30000; ++seq)
        expectedRows += std::to_string(seq) + kNul + std::string(40, 'x') + kNul;
    EXPECT_TRUE(entries->at("result_rows") == expectedRows);
    EXPECT_EQ(client->Command(26), 0);
}

TEST_F(DevServerExtendedQueryTest, RefusalsKeepTheLink) {
    ServerOptions options = DefaultOptions();
    options.maxStatementBytes = 64;
    StartServer(options);
    auto client = LoggedInClient();
    EXPECT_EQ(client->QueryExtended(0, "SELECT '" + std::string(100, 'x') + "'").front(), '-');
    EXPECT_EQ(client->Command(26), 0);
    EXPECT_EQ(client->QueryExtended(4, "SELECT 1").front(), '-');
    EXPECT_EQ(client->Command(26), 0);
    EXPECT_NE(client->Query(0, "SELECT '" + std::string(100, 'x') + "'"), 0) << "the legacy road too";
    EXPECT_EQ(client->Command(26), 0);
}

TEST_F(DevServerExtendedQueryTest, WithoutTheExtendedRoadCommand24IsNotSupported) {
    ServerOptions options = DefaultOptions();
    options.extendedProtocol = false;
    StartServer(options);
    auto client = LoggedInClient();
    EXPECT_EQ(client->QueryExtended(0, "select now()"), "-NOTSUPPORTED");
    EXPECT_EQ(client->Command(26), 0);
    EXPECT_EQ(client->Query(0, "SELECT 1"), 0) << "the legacy road serves instead";
}

} // namespace

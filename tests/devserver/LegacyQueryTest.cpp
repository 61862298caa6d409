// The legacy road (commands 13 to 17): the server keeps each slot's result and hands out one row per
// request; and the SQL session every statement runs in.

#include "platform/core/Cp1250.h"
#include "tests/devserver/StandInTest.h"
#include "tests/support/StatementsAtExit.h"

#include <vector>

namespace {

using DevServerLegacyQueryTest = StandInTest;

std::string Row(const std::vector<std::string>& fields) {
    std::string data;
    for (const auto& field : fields)
        data += field + std::string(1, '\0');
    std::string row;
    for (const std::size_t value : {fields.size(), data.size()})
        for (int shift = 0; shift < 32; shift += 8)
            row.push_back(static_cast<char>((value >> shift) & 0xFF));
    return row + data;
}

TEST_F(DevServerLegacyQueryTest, RowsAreSentByteForByteAndThenEnd) {
    StartServer();
    auto client = LoggedInClient();
    EXPECT_EQ(client->SlotCommand(13, 0), 0);
    ASSERT_EQ(client->Query(0, plat::Utf8ToCp1250("SELECT 7, '', 'Kovács' UNION ALL SELECT 8, NULL, 'x'")),
              0);
    EXPECT_EQ(client->SlotCommand(16, 0), 0);
    // "á" is 0xE1 in Windows-1250: the row is 3 fields in 10 bytes.
    EXPECT_EQ(client->FetchRowBytes(0), std::string("\x03\x00\x00\x00\x0A\x00\x00\x00"
                                                    "7\0\0Kov\xE1"
                                                    "cs\0",
                                                    18));
    EXPECT_EQ(client->FetchRowBytes(0), Row({"8", "NULL", "x"}));
    // After the last row every fetch gets a reply shorter than a row header.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(client->Send(std::string{17, 0}));
        EXPECT_LT(client->ReceiveOnce(8).size(), 8u);
    }
    EXPECT_EQ(client->SlotCommand(14, 0), 0);
    EXPECT_EQ(client->Command(26), 0);
}

TEST_F(DevServerLegacyQueryTest, AcknowledgementsFollowTheSlotAndTheStatement) {
    StartServer();
    auto client = LoggedInClient();
    // The client closes slots it may never have opened; that must not cost it the link.
    EXPECT_EQ(client->SlotCommand(14, 3), 0);
    // A statement on a slot without SqlConnect opens it.
    EXPECT_EQ(client->Query(2, "SELECT 1"), 0);
    EXPECT_EQ(client->SlotCommand(13, 2), 0) << "a second SqlConnect on an open slot";
    EXPECT_EQ(client->Query(1, "DO 1"), 0);
    EXPECT_NE(client->SlotCommand(16, 1), 0) << "no result set";
    EXPECT_NE(client->Query(1, "SELECT * FROM `no_such_table`"), 0);
    EXPECT_NE(client->SlotCommand(16, 1), 0) << "after a failed statement";
    ASSERT_TRUE(client->Send(std::string{17, 1}));
    EXPECT_LT(client->ReceiveOnce(8).size(), 8u) << "fetch without a result";
    for (const std::uint8_t command : {13, 14, 16})
        EXPECT_NE(client->SlotCommand(command, 4), 0) << "command " << int(command) << " on slot 4";
    EXPECT_NE(client->Query(4, "SELECT 1"), 0);
    EXPECT_EQ(client->Command(26), 0) << "still framed";
}

TEST_F(DevServerLegacyQueryTest, FourSlotsInterleavedKeepTheirOwnResultsAndSessions) {
    StartServer();
    auto client = LoggedInClient();
    for (int slot = 0; slot < 4; ++slot) {
        ASSERT_EQ(client->SlotCommand(13, slot), 0);
        ASSERT_EQ(client->Query(slot, "SET @mine = " + std::to_string(slot * 100)), 0);
        ASSERT_EQ(
            client->Query(slot, "SELECT @mine + 1 UNION ALL SELECT @mine + 2 UNION ALL SELECT @mine + 3"), 0);
        ASSERT_EQ(client->SlotCommand(16, slot), 0);
    }
    for (int row = 1; row <= 3; ++row)
        for (int slot = 3; slot >= 0; --slot)
            EXPECT_EQ(client->FetchRowBytes(slot), Row({std::to_string(slot * 100 + row)}))
                << "slot " << slot << " row " << row;
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(client->FetchRowBytes(slot).has_value());
}

TEST_F(DevServerLegacyQueryTest, StatementsRunTheWayTheClientWritesThem) {
    StartServer();
    auto client = LoggedInClient();
    ASSERT_EQ(client->Query(0, "CREATE TEMPORARY TABLE `t` (`n` INT NOT NULL, `d` DATETIME NOT NULL, "
                               "`s` VARCHAR(64) NOT NULL)"),
              0);
    struct Case {
        const char* statement;
        bool accepted;
    } const statements[] = {
        // Empty texts into numbers and zero dates: no strict mode.
        {"INSERT INTO `t` VALUES ('', '0000-00-00 00:00:00', 'a')", true},
        {"INSERT INTO `t` VALUES (1, '', 'b')", true},
        // Non-aggregated columns beside GROUP BY.
        {"SELECT `n`, `s` FROM `t` GROUP BY `d`", true},
        // One trailing semicolon is accepted, stacked statements are not.
        {"SELECT 1;", true},
        {"SELECT 1; SELECT 2", false},
        {"SELECT 1; DROP TEMPORARY TABLE `t`", false},
    };
    for (const auto& c : statements)
        EXPECT_EQ(client->Query(0, c.statement) == 0, c.accepted) << c.statement;

    struct Value {
        const char* statement;
        std::string expected;
    } const values[] = {
        {"SELECT `n` FROM `t` WHERE `s` = 'a'", "0"},
        {"SELECT COUNT(*) FROM `t` WHERE `d` = '0000-00-00 00:00:00'", "2"},
        // Backslash escapes, as the client's escaping writes them.
        {"SELECT 'it\\'s \\\\ \\$5 \\\"q\\\"'", "it's \\ $5 \"q\""},
        // `||` stays OR and double quotes stay string quotes.
        {"SELECT 1 || 0", "1"},
        {"SELECT \"b\"", "b"},
        {"SELECT NULL", "NULL"},
    };
    for (const auto& v : values) {
        ASSERT_EQ(client->Query(0, v.statement), 0) << v.statement;
        EXPECT_EQ(client->FetchRowBytes(0), Row({v.expected})) << v.statement;
    }
}

TEST_F(DevServerLegacyQueryTest, Windows1250BytesPassUnchanged) {
    StartServer();
    auto client = LoggedInClient();
    const std::string text = plat::Utf8ToCp1250("Árvíztűrő tükörfúrógép „ő” – ŐŰ");
    ASSERT_EQ(client->Query(0, "CREATE TEMPORARY TABLE `t` (`s` VARCHAR(64) NOT NULL)"), 0);
    ASSERT_EQ(client->Query(0, "INSERT INTO `t` VALUES ('" + text + "')"), 0);
    ASSERT_EQ(client->Query(0, "SELECT `s`, LENGTH(`s`) FROM `t`"), 0);
    EXPECT_EQ(client->FetchRowBytes(0), Row({text, std::to_string(text.size())}));
}

TEST_F(DevServerLegacyQueryTest, ProcedureCallsGiveTheirResultSet) {
    StartServer();
    auto client = LoggedInClient();
    const std::string procedure = DevServerDatabase::UniqueName("proc");
    ASSERT_EQ(client->Query(0, "CREATE PROCEDURE `" + procedure + "`(IN x INT) SELECT x * 2 AS doubled, 'y'"),
              0);
    const StatementsAtExit cleanup(*m_database, "DROP PROCEDURE IF EXISTS `" + procedure + "`");
    EXPECT_EQ(client->Query(0, "CALL `" + procedure + "`(21)"), 0);
    EXPECT_EQ(client->SlotCommand(16, 0), 0);
    EXPECT_EQ(client->FetchRowBytes(0), Row({"42", "y"}));
    EXPECT_FALSE(client->FetchRowBytes(0).has_value());
    // The session is usable after the call's trailing status result.
    EXPECT_EQ(client->Query(0, "SELECT 1"), 0);
    EXPECT_EQ(client->Query(0, "DROP PROCEDURE `" + procedure + "`"), 0);
}

} // namespace

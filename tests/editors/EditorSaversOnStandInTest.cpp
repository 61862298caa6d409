// The editors' savers against the stand-in, on both roads of the link: a statement the database
// refuses, or the link cut by the stand-in in the middle of a save, leaves the stored records exactly
// as they were and the edits pending; saving again stores every change once, each with its audit row.
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "editors/frame/EditorSavers.h"
#include "net/CServerConnection.h"
#include "platform/core/NumberText.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/views/support/InMemoryListRows.h"
#include "tests/views/support/LinkCuttingSession.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CServerSqlSession.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

enum class Road { Legacy, Extended };

// Lets GoogleTest print the parameter by name in failure messages.
void PrintTo(Road road, std::ostream* out) {
    *out << (road == Road::Extended ? "extended road" : "legacy road");
}

constexpr int kId = 0;
constexpr int kName = 1;
// Shared by the replacement and TableRows, so each refusal's box can be compared with one expected
// text.
constexpr const char* kError = "Hiba történt a mentés közben (QUERY)!";

// A table of the test's own: a set per key, names unique across the table so that the database can
// be made to refuse a row.
class EditorSaversOnStandIn : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override {
        DevServerProcess::Options options;
        options.extendedProtocol = GetParam() == Road::Extended;
        m_server = std::make_unique<DevServerProcess>(m_info, options);
        m_server->Start();
        AimAtStandIn(m_connection, m_info, m_server->Port());
        ASSERT_TRUE(m_connection.Connect());
        ASSERT_EQ(m_connection.IsExtendedProtocol(), GetParam() == Road::Extended);
        g_operatorName = m_info.login;

        m_table = DevServerDatabase::UniqueName("sav");
        m_database.Execute("CREATE TABLE `" + m_table +
                           "` (`id` INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, `k` INT NOT NULL, "
                           "`name` VARCHAR(40) NOT NULL, UNIQUE KEY (`name`)) ENGINE=InnoDB");
        // The cleanup statements are queued before the rows go in, so a failure while inserting
        // still leaves them queued.
        m_cleanup.Add("DELETE FROM `clientqueries` WHERE `query` LIKE '%" + m_table + "%'");
        m_cleanup.Add("DROP TABLE IF EXISTS `" + m_table + "`");
        // Names are unique across the table, so inserting 'taken' under key 7 is refused because
        // it already lives under key 8. Key 8's row also shows that replacing key 7's set touches
        // nothing else.
        m_database.Execute("INSERT INTO `" + m_table +
                           "` (`k`, `name`) VALUES (7, 'a'), (7, 'b'), (8, 'taken')");
    }
    // Clears the global operator name so that a later test does not inherit this login.
    void TearDown() override {
        m_connection.Disconnect();
        g_operatorName.clear();
    }

    std::string Insert(int key, const std::string& name) const {
        return "INSERT INTO `" + m_table + "` (`k`, `name`) VALUES (" + std::to_string(key) + ", '" +
               EscapeSqlString(name) + "')";
    }
    // Names come sorted, so the checks do not depend on the order in which rows were stored.
    std::vector<std::string> Names(int key) {
        std::vector<std::string> names;
        for (const auto& row : m_database.Query("SELECT `name` FROM `" + m_table +
                                                "` WHERE `k`=" + std::to_string(key) + " ORDER BY `name`"))
            names.push_back(row.at(0));
        return names;
    }
    // Counts audit rows whose statement names this test's table and that were made under the
    // login, so only this test's saves are counted.
    int AuditRows() {
        return std::stoi(m_database.QueryValue("SELECT COUNT(*) FROM `clientqueries` WHERE `query` LIKE '%" +
                                               m_table + "%' AND `user`='" + EscapeSqlString(m_info.login) +
                                               "'"));
    }
    // Cuts the link from the stand-in's side: its process goes, and with it the database session.
    std::unique_ptr<LinkCuttingSession> StandInCutBefore(const std::string& statementStart) {
        return std::make_unique<LinkCuttingSession>(m_connection, statementStart,
                                                    [this] { m_server->Stop(); });
    }

    // Members initialize in declaration order: m_database needs m_info and m_cleanup needs
    // m_database, so these three must stay in this order.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    std::unique_ptr<DevServerProcess> m_server;
    CServerConnection m_connection;
    std::string m_table;
};

TEST_P(EditorSaversOnStandIn, AReplacedSetIsStoredWholeOrNotAtAll) {
    // Key 7's set becomes c, taken, d. The delete runs first, and the second insert is refused by
    // the unique name.
    SetReplacement replacement{"DELETE FROM `" + m_table + "` WHERE `k`=7",
                               {Insert(7, "c"), Insert(7, "taken"), Insert(7, "d")},
                               kError};
    ScriptedPrompter refusedPrompter;
    CServerSqlSession session(m_connection, 0);
    EditorSaveContext refused{session, refusedPrompter};
    // After the refusal, a and b are still there, so the delete was undone too, and no audit row
    // was written for any statement.
    EXPECT_FALSE(ReplaceSet(refused, replacement).stored) << "the database refuses a second \"taken\"";
    EXPECT_EQ(refusedPrompter.Questions(), std::vector<std::string>{std::string("ok: ") + kError});
    EXPECT_EQ(Names(7), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(AuditRows(), 0);

    // Swapping in e makes every statement acceptable, so the second attempt can fail only through
    // the cut before inserting d.
    replacement.insertStatements[1] = Insert(7, "e");
    ScriptedPrompter cutPrompter;
    const auto cutting = StandInCutBefore(replacement.insertStatements[2]);
    EditorSaveContext cut{*cutting, cutPrompter};
    EXPECT_FALSE(ReplaceSet(cut, replacement).stored);
    EXPECT_EQ(cutPrompter.Questions(), std::vector<std::string>{std::string("ok: ") + kError});
    EXPECT_EQ(Names(7), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(AuditRows(), 0);

    // The retry goes through the same session object as the refused attempt, over the connection
    // the cut went through.
    m_server->Start();
    ScriptedPrompter retryPrompter;
    EditorSaveContext retry{session, retryPrompter};
    const EditorSaveResult result = ReplaceSet(retry, replacement);
    EXPECT_TRUE(result.stored);
    EXPECT_EQ(result.auditFailures, 0);
    EXPECT_EQ(Names(7), (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ(Names(8), std::vector<std::string>{"taken"});
    // There is one audit row per statement, the delete and three inserts, with none left over from
    // the failed attempts.
    EXPECT_EQ(AuditRows(), 4) << "the deletion and each insert";
}

// The rows of the test's table with their ids.
class TableRows final : public FlaggedRowStatements {
public:
    explicit TableRows(std::string table) : m_table(std::move(table)) {}
    std::uint32_t RecordId(const ListRow& row) const override { return plat::LeadingUint32(row.Text(kId)); }
    std::string DeleteStatement(const ListRow& /*row*/, std::uint32_t id) const override {
        return "DELETE FROM `" + m_table + "` WHERE `id`=" + std::to_string(id);
    }
    std::string UpdateStatement(const ListRow& row, std::uint32_t id) const override {
        return "UPDATE `" + m_table + "` SET `name`='" + EscapeSqlString(row.Text(kName)) +
               "' WHERE `id`=" + std::to_string(id);
    }
    std::string InsertStatement(const ListRow& row) const override {
        return "INSERT INTO `" + m_table + "` (`k`, `name`) VALUES (7, '" + EscapeSqlString(row.Text(kName)) +
               "')";
    }
    std::string ErrorText(const ListRow& /*row*/, RowChangeKind /*kind*/) const override { return kError; }

private:
    std::string m_table;
};

TEST_P(EditorSaversOnStandIn, FlaggedRowsAreStoredOnceWithTheirNewIdsAfterFailedSaves) {
    const std::string idA = m_database.QueryValue("SELECT `id` FROM `" + m_table + "` WHERE `name`='a'");
    const std::string idB = m_database.QueryValue("SELECT `id` FROM `" + m_table + "` WHERE `name`='b'");
    // The four pending edits are a rename of a, the deletion of b, and two new rows; the last is
    // named 'taken' so that the first save is refused.
    InMemoryListRows rows({{ROWFLAG_CHANGED, {{kId, idA}, {kName, "a2"}}},
                           {ROWFLAG_DELETE, {{kId, idB}, {kName, "b"}}},
                           {ROWFLAG_CHANGED, {{kId, ""}, {kName, "new1"}}},
                           {ROWFLAG_CHANGED, {{kId, ""}, {kName, "taken"}}}});
    const TableRows statements(m_table);
    // A snapshot of the flags, used to show that failed saves leave every row pending.
    const std::vector<std::uint32_t> pending = rows.AllFlags();
    CServerSqlSession session(m_connection, 0);

    ScriptedPrompter refusedPrompter;
    EditorSaveContext refused{session, refusedPrompter};
    FlaggedRowsResult result = SaveFlaggedRows(refused, CollectRowChanges(rows, statements));
    EXPECT_FALSE(result.stored);
    // After a failed save, ClearStoredFlags clears nothing, since none of the changes was stored.
    ClearStoredFlags(rows, result.changes);
    EXPECT_EQ(rows.AllFlags(), pending);
    EXPECT_EQ(Names(7), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(AuditRows(), 0);

    // Renaming the refused row lets the retry succeed. The cut is then aimed at that row's insert,
    // built through the same TableRows the saver uses.
    rows.Rows()[3].cells[kName] = "new2";
    ScriptedPrompter cutPrompter;
    const auto cutting = StandInCutBefore(statements.InsertStatement(ListRow(rows, 3)));
    EditorSaveContext cut{*cutting, cutPrompter};
    result = SaveFlaggedRows(cut, CollectRowChanges(rows, statements));
    EXPECT_FALSE(result.stored);
    EXPECT_EQ(cutPrompter.Questions(), std::vector<std::string>{std::string("ok: ") + kError});
    ClearStoredFlags(rows, result.changes);
    EXPECT_EQ(rows.AllFlags(), pending);
    EXPECT_EQ(Names(7), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(AuditRows(), 0);

    m_server->Start();
    ScriptedPrompter retryPrompter;
    EditorSaveContext retry{session, retryPrompter};
    result = SaveFlaggedRows(retry, CollectRowChanges(rows, statements));
    // ASSERT stops the test on failure, since the checks below index into result.changes.
    ASSERT_TRUE(result.stored);
    ClearStoredFlags(rows, result.changes);
    EXPECT_EQ(rows.AllFlags(), (std::vector<std::uint32_t>{0, 0, 0, 0}));
    EXPECT_EQ(Names(7), (std::vector<std::string>{"a2", "new1", "new2"}));
    ASSERT_EQ(result.changes.size(), 4u);
    // The changes keep row order, so entries 2 and 3 are the new rows and carry the ids the
    // database gave them.
    EXPECT_EQ(std::to_string(result.changes[2].newId),
              m_database.QueryValue("SELECT `id` FROM `" + m_table + "` WHERE `name`='new1'"));
    EXPECT_EQ(std::to_string(result.changes[3].newId),
              m_database.QueryValue("SELECT `id` FROM `" + m_table + "` WHERE `name`='new2'"));
    // The update, the delete and two inserts make four audit rows.
    EXPECT_EQ(AuditRows(), 4);
}

// The name generator gives the two instances readable suffixes instead of indexes.
INSTANTIATE_TEST_SUITE_P(Roads, EditorSaversOnStandIn, ::testing::Values(Road::Legacy, Road::Extended),
                         [](const ::testing::TestParamInfo<Road>& road) {
                             return road.param == Road::Extended ? "Extended" : "Legacy";
                         });

} // namespace

// A row's statements and their audit rows are stored together or not at all: the link is cut between
// a department's two statements, nothing of that row reaches the server, its flags stay, and the
// next save stores the whole row. On both roads of the link.
#include "common/CLanguageTable.h"
#include "common/SqlText.h"
#include "net/CServerConnection.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/StandInConnection.h"
#include "tests/views/support/InMemoryListRows.h"
#include "tests/views/support/LinkCuttingSession.h"
#include "tests/views/support/RecordingMessages.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "ui/list/ListRowFlags.h"
#include "views/departments/DepartmentsSaveSection.h"
#include "views/departments/DepartmentsStatements.h"
#include "views/frame/CChangeNoticeMailer.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Selects which protocol the connection uses in a run; on Legacy the fixture starts its own dev
// server process with the extended protocol off.
enum class Road { Legacy, Extended };

// gtest prints the parameter in failure output through this overload.
void PrintTo(Road road, std::ostream* out) {
    *out << (road == Road::Extended ? "extended road" : "legacy road");
}

class SaveTransactionsOnStandIn : public ::testing::TestWithParam<Road> {
protected:
    // The port comes from the environment's info unless Legacy swaps in the port of its own
    // process. Connecting must succeed and the negotiated protocol must match the road, so each
    // instantiation really runs on its road.
    void SetUp() override {
        std::uint16_t port = m_info.port;
        if (GetParam() == Road::Legacy) {
            DevServerProcess::Options options;
            options.extendedProtocol = false;
            m_legacyServer = std::make_unique<DevServerProcess>(m_info, options);
            m_legacyServer->Start();
            port = m_legacyServer->Port();
        }
        AimAtStandIn(m_connection, m_info, port);
        ASSERT_TRUE(m_connection.Connect());
        ASSERT_EQ(m_connection.IsExtendedProtocol(), GetParam() == Road::Extended);

        // A unique name lets the audit count and the cleanup match only this run's rows. The
        // department starts with mustValidate 0 and has one user with one worktime day whose
        // validatedBy is 0; the save is expected to change both.
        m_name = DevServerDatabase::UniqueName("dep");
        m_database.Execute("INSERT INTO `departments` (`name`, `mustValidate`) VALUES ('" + m_name + "', 0)");
        m_departmentId = Value("SELECT `id` FROM `departments` WHERE `name`='" + m_name + "'");
        m_database.Execute("INSERT INTO `users` (`name`, `department`) VALUES ('" + m_name + "', " +
                           m_departmentId + ")");
        m_userId = Value("SELECT `id` FROM `users` WHERE `name`='" + m_name + "'");
        m_database.Execute(
            "INSERT INTO `worktimelist` (`userId`, `date`, `modifiedBy`, `validatedBy`) VALUES (" + m_userId +
            ", '2024-03-04', 5, 0)");
        g_languageTable.Clear();
        // The question text is not checked here, so a bare format is enough.
        g_languageTable.Add("message_saveChanges", "%u %u");
    }
    // Deletes the worktime day before the user and the user before the department. Audit rows are
    // matched by the unique name or, for the worktime statement, by its exact escaped text.
    void TearDown() override {
        m_database.Execute("DELETE FROM `worktimelist` WHERE `userId`=" + m_userId);
        m_database.Execute("DELETE FROM `users` WHERE `id`=" + m_userId);
        m_database.Execute("DELETE FROM `departments` WHERE `id`=" + m_departmentId);
        m_database.Execute("DELETE FROM `clientqueries` WHERE `query` LIKE '%" + m_name + "%' OR `query`='" +
                           EscapeSqlString(WorktimeStatement()) + "'");
        g_languageTable.Clear();
    }

    std::string Value(const std::string& statement) { return m_database.QueryValue(statement); }
    // The id read as text in SetUp, converted for IdText and the statement builder.
    std::uint32_t DepartmentId() const { return static_cast<std::uint32_t>(std::stoul(m_departmentId)); }
    // The worktime statement built for this department; TearDown and the last check of the test
    // match audit rows against its exact text.
    std::string WorktimeStatement() const { return BuildDepartmentWorktimeValidation(1, DepartmentId()); }

    // One save of the department renamed and switched to validation; the rows keep their flags.
    bool Save(ISqlSession& session, InMemoryListRows& rows, RecordingMessages& messages) {
        // A single scripted yes answers the save question.
        ScriptedPrompter prompter({IPrompter::Answer::kYes});
        IViewNeighbours neighbours;
        CChangeNoticeMailer mailer{MailSettings()};
        // The rows go in by reference, so the flags a save leaves stay in the caller's
        // InMemoryListRows for the next save.
        SaveContext context{session, prompter, rows, messages, neighbours, mailer};
        DepartmentsSaveSection section;
        return RunSaveSection(section, context);
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    // Set only on the Legacy road, and kept for the fixture's lifetime because the connection
    // points at its port.
    std::unique_ptr<DevServerProcess> m_legacyServer;
    CServerConnection m_connection;
    std::string m_name;
    std::string m_departmentId;
    std::string m_userId;
};

// The first save goes through a session that cuts the link at the worktime UPDATE and must fail
// with nothing stored: the department unchanged, validatedBy still "0", no audit row and the
// changed flag kept. The second save, on a plain session with the same rows, must store all of it,
// with one audit row for the rename and one for the worktime statement.
TEST_P(SaveTransactionsOnStandIn, ARowCutOffBetweenItsStatementsIsStoredWholeByTheNextSave) {
    const std::string renamed = m_name + "-2";
    InMemoryListRows rows({{ROWFLAG_CHANGED,
                            {{DEPARTMENTS_COL_ID, IdText(DepartmentId())},
                             {DEPARTMENTS_COL_NAME, renamed},
                             {DEPARTMENTS_COL_MUST_VALIDATE, "[1] Yes"}}}});
    // Each lambda queries the server again on every call, so the same checks serve after both
    // saves.
    const auto department = [this] {
        return m_database
            .Query("SELECT `name`, `mustValidate` FROM `departments` WHERE `id`=" + m_departmentId)
            .at(0);
    };
    const auto validatedBy = [this] {
        return Value("SELECT `validatedBy` FROM `worktimelist` WHERE `userId`=" + m_userId);
    };
    const auto audits = [this, renamed] {
        return Value("SELECT COUNT(*) FROM `clientqueries` WHERE `query` LIKE '%" + renamed + "%'");
    };

    RecordingMessages cut;
    // The department's UPDATE is sent before the cut, yet department() below still shows the old
    // name and "0", so that statement did not outlast the cut.
    LinkCuttingSession cutting(m_connection, "UPDATE worktimelist");
    EXPECT_FALSE(Save(cutting, rows, cut));
    EXPECT_EQ(cut.Shown(),
              std::vector<std::string>{"error: Hiba történt a(z) " + IdText(DepartmentId()) +
                                       " azonosítójú állománycsoport módosítása közben (QUERY)!"});
    EXPECT_EQ(department(), (std::vector<std::string>{m_name, "0"}));
    EXPECT_EQ(validatedBy(), "0");
    EXPECT_EQ(audits(), "0");
    EXPECT_EQ(rows.AllFlags(), std::vector<std::uint32_t>{ROWFLAG_CHANGED});

    RecordingMessages again;
    CServerSqlSession session(m_connection, 0);
    EXPECT_TRUE(Save(session, rows, again));
    EXPECT_EQ(again.Shown(), std::vector<std::string>{"notice: A változások mentésre kerültek!"});
    EXPECT_EQ(department(), (std::vector<std::string>{renamed, "1"}));
    EXPECT_EQ(validatedBy(), "4294967295");
    EXPECT_EQ(audits(), "1");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `clientqueries` WHERE `query`='" +
                    EscapeSqlString(WorktimeStatement()) + "'"),
              "1");
}

// Names the instantiations Legacy and Extended instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Roads, SaveTransactionsOnStandIn, ::testing::Values(Road::Legacy, Road::Extended),
                         [](const ::testing::TestParamInfo<Road>& road) {
                             return road.param == Road::Extended ? "Extended" : "Legacy";
                         });

} // namespace

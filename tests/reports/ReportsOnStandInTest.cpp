// The reports against the stand-in, in a database of the test's own: three workers of one firm over
// April 2024 with weekends, missing stamps, absences and a day modified by hand, and a fourth whose
// validity ended in March. The byte-exact outputs (attendance summary as CSV, compact summary and its
// legend) are compared with files checked by hand (tests/data/reports); the HTML ones as parsed
// documents. Also: the validator restriction as the server answers it, a failed statement told, and a
// web report opened with the stand-in's token.
#include "common/SqlText.h"
#include "net/CServerConnection.h"
#include "platform/qt/ScriptedKeyState.h"
#include "reports/AttendanceRegisters.h"
#include "reports/AttendanceSummaryReport.h"
#include "reports/CompactSummaryReport.h"
#include "reports/ReportRestrictions.h"
#include "reports/WebReports.h"
#include "tests/app/PrivateStandInDatabase.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/FileContents.h"
#include "tests/support/TestData.h"
#include "views/frame/CServerSqlSession.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

constexpr const char* kPeriodFolder = "2024-04-01 - 2024-04-30";

// id, name, identifier, department, cost center, work group, access mode, valid from, valid to
constexpr const char* kWorkers =
    "INSERT INTO `users` (`id`, `name`, `identifier`, `firm`, `department`, `costCenter`, `workGroupId`, "
    "`accessMode`, `validFrom`, `validTo`) VALUES "
    "(1, 'Kovács Anna', 'A-001', 1, 1, 'KH-10', 1, 2, '0000-00-00', '0000-00-00'), "
    "(2, 'Szabó Ödön', '', 1, 2, '', 2, 1, '2024-01-01', '2024-12-31 23:59:59'), "
    "(3, 'Nagy \"Béci\" Béla', 'N;3', 1, 1, 'Iroda', 1, 2, '0000-00-00', '0000-00-00'), "
    "(4, 'Régi Rita', 'R-4', 1, 2, '', 1, 1, '2023-01-01', '2024-03-31 23:59:59'), "
    "(5, 'Nagy Péter', 'V-5', 1, 2, '', 0, 2, '0000-00-00', '0000-00-00')";

// user, date, work group, arrival, departure, balance, unjustified, pause, compensation, worked, lunch,
// smoking, record type, modified by
constexpr const char* kDays =
    "INSERT INTO `worktimelist` (`userId`, `date`, `workGroupId`, `dutyOnMins`, `dutyOffMins`, "
    "`balanceMins`, "
    "`unjustifiedMins`, `absenceMins`, `compensationMins`, `worktimeMins`, `lunchtimeMins`, `smokingMins`, "
    "`absenceCode`, `modifiedBy`) VALUES "
    "(1, '2024-04-01', 1, 475, 990, 0, 0, 0, 0, 480, 30, 5, 1, 0), "
    "(1, '2024-04-02', 1, 490, 990, -10, 10, 0, 0, 470, 30, 0, 1, 0), "
    "(1, '2024-04-03', 1, 480, -1, -480, 0, 0, 0, 0, 0, 0, -1, 5), "
    "(1, '2024-04-04', 1, 480, 1020, 30, 0, 0, 0, 510, 30, 0, 1, 0), "
    "(1, '2024-04-05', 1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 4, 0), "
    "(1, '2024-04-06', 1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
    "(1, '2024-04-07', 1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
    "(1, '2024-04-08', 1, 470, 985, 5, 0, 10, 0, 485, 30, 0, 1, 0), "
    "(1, '2024-04-13', 1, 480, 720, 240, 0, 0, 0, 240, 0, 0, 2, 5), "
    "(2, '2024-04-01', 2, -1, 1000, -480, 480, 0, 0, 0, 0, 0, -1, 0), "
    "(2, '2024-04-02', 2, 600, 1080, 0, 0, 0, 0, 450, 30, 15, 1, 0), "
    "(2, '2024-04-03', 2, 600, 1080, -30, 0, 30, 0, 420, 30, 0, 1, 0), "
    "(2, '2024-04-06', 2, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
    "(2, '2024-04-09', 2, 605, 1090, 0, 0, 0, 15, 455, 30, 0, 39, 0), "
    "(3, '2024-04-01', 1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 12, 0), "
    "(3, '2024-04-02', 1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 12, 0), "
    "(3, '2024-04-03', 1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 12, 0), "
    "(3, '2024-04-04', 1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 12, 0), "
    "(3, '2024-04-05', 1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 12, 0), "
    "(3, '2024-04-08', 1, 420, 900, 0, 0, 0, 0, 450, 30, 0, 1, 0), "
    "(3, '2024-04-09', 1, 425, 900, -5, 0, 0, 0, 445, 30, 0, 1, 0), "
    "(3, '2024-04-10', 1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 30, 0), "
    "(4, '2024-04-20', 1, 480, 960, 0, 0, 0, 0, 450, 30, 0, 1, 0), "
    "(1, '2024-05-02', 1, 480, 960, 0, 0, 0, 0, 450, 30, 0, 1, 0)";

class ReportsOnStandIn : public testing::Test {
protected:
    ReportsOnStandIn() {
        m_database.Execute(
            "INSERT INTO `installers` (`name`, `pass`, `rightTemplateId`) VALUES ('" +
            EscapeSqlString(m_info.login) + "', '" + EscapeSqlString(m_info.password) + "', 1); " +
            "INSERT INTO `firms` (`id`, `name`) VALUES (1, 'Próba Kft.'), (2, 'Másik Kft.'); " +
            "INSERT INTO `departments` (`id`, `name`) VALUES (1, 'Gyártás'), (2, 'Raktár'); " +
            "INSERT INTO `workgroups` (`id`, `name`) VALUES (1, 'Nappalos'), (2, 'Délutános'); " +
            "UPDATE `config` SET `value`='Próba Telep' WHERE `name`='serverName'; " + kWorkers + "; " +
            kDays + ";");
        DevServerProcess::Options options;
        options.extraArguments = {"--database", m_database.Name(), "--server-work-interval-ms", "0"};
        m_server = std::make_unique<DevServerProcess>(m_info, options);
        m_server->Start();
        m_connection.SetParameters(m_server->Host(), m_server->Port(), m_info.login, m_info.password, false,
                                   "", 0, "", "");
        m_connection.SetTrustedCaFile(m_info.ca);

        ReportContext& context = m_test.Context();
        context.period = {ReportTestDate(2024, 4, 1), ReportTestDate(2024, 4, 30)};
        context.user.viewRights = kNoDepartmentRestrictionRight;
        context.user.firmId = 1;
        context.user.loginName = m_info.login;
        context.user.languageTableName = "lang_hun";
    }
    ~ReportsOnStandIn() override { m_connection.Disconnect(); }

    std::string Written(const std::string& relative) const {
        return ReadFile(m_test.Root() + "/" + relative);
    }
    void ExpectSameBytes(const std::string& relative, const std::string& expected) const {
        EXPECT_EQ(Written(relative), ReadFile(TestDataPath("reports/" + expected))) << relative;
    }
    void ExpectSameTables(const std::string& relative, const std::string& expected) const {
        const HtmlTables tables = ReadHtmlTables(m_test.Root() + "/" + relative);
        EXPECT_TRUE(tables.ok) << tables.lines;
        EXPECT_EQ(tables.lines, ReadFile(TestDataPath("reports/" + expected))) << relative;
    }
    DevServerDatabase Query() const {
        DevServerInfo info = m_info;
        info.database = m_database.Name();
        return DevServerDatabase(info);
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    PrivateStandInDatabase m_database{m_info};
    std::unique_ptr<DevServerProcess> m_server;
    CServerConnection m_connection;
    CServerSqlSession m_mainSlot{m_connection, 0};
    CServerSqlSession m_workerSlot{m_connection, 2};
    ReportTestContext m_test{m_mainSlot, m_workerSlot};
};

TEST_F(ReportsOnStandIn, AttendanceSummary) {
    const std::string folder = std::string(kPeriodFolder) + "/";
    WriteAttendanceSummaryReportWith(m_test.Context(), {true, true, true, true, true, true, true}, true);
    ExpectSameBytes(folder + "Kovács Anna [0000000001].csv", "summary-1.csv");
    ExpectSameBytes(folder + "Szabó Ödön [0000000002].csv", "summary-2.csv");
    ExpectSameBytes(folder + "Nagy \"Béci\" Béla [0000000003].csv", "summary-3.csv");

    WriteAttendanceSummaryReportWith(m_test.Context(), {true, true, false, false, true, false, false}, false);
    ExpectSameTables(folder + "Kovács Anna [0000000001].html", "summary-1.html.tables");
    ExpectSameTables(folder + "Nagy \"Béci\" Béla [0000000003].html", "summary-3.html.tables");
    EXPECT_EQ(m_test.Files().size(), 6u) << "three workers, as CSV and as HTML";
    EXPECT_EQ(m_test.OpenedPaths(), std::vector<std::string>(2, m_test.Root() + "/" + kPeriodFolder));
    EXPECT_TRUE(m_test.Messages().empty());
}

TEST_F(ReportsOnStandIn, CompactSummary) {
    WriteCompactSummaryReportWith(m_test.Context(), true);
    ExpectSameBytes("CompactReports/2024-04-01 - 2024-04-30.csv", "compact.csv");
    ExpectSameBytes("CompactReports/Jelmagyarázat.txt", "compact-legend.txt");
    EXPECT_EQ(m_test.OpenedPaths(), std::vector<std::string>{m_test.Root() + "/CompactReports"});
}

TEST_F(ReportsOnStandIn, AttendanceRegisters) {
    const std::string folder = "AttendaceRegister/" + std::string(kPeriodFolder) + "/";
    WriteAttendanceRegistersWith(m_test.Context());
    ExpectSameTables(folder + "Kovács Anna (A-001) [1].html", "registers-1.html.tables");
    // The combined file holds the three sheets as they stand in their own files.
    std::string sheets;
    for (const char* file :
         {"Kovács Anna (A-001) [1].html", "Szabó Ödön [2].html", "Nagy \"Béci\" Béla (N;3) [3].html"}) {
        const HtmlTables tables = ReadHtmlTables(m_test.Root() + "/" + folder + file);
        EXPECT_TRUE(tables.ok) << file;
        sheets += tables.lines.substr(tables.lines.find("\ntable") + 1);
    }
    const HtmlTables combined =
        ReadHtmlTables(m_test.Root() + "/" + folder + CombinedRegisterFileName(kPeriodFolder));
    EXPECT_EQ(combined.lines,
              "charset windows-1250\ntitle \"Összes jelenléti ív (2024-04-01 - 2024-04-30)\"\nstyle\n" +
                  sheets);

    // The switches: no modified-by column, the manager's signature, a note.
    m_database.Execute(
        "UPDATE `config` SET `value`='1' WHERE `name` IN ('attendanceRegisterDisableModifiedBy', "
        "'attendanceRegisterChiefSignature'); UPDATE `config` SET `value`='  Igazolom, hogy az adatok "
        "helyesek.  ' WHERE `name`='attendanceRegisterCustomNote'");
    WriteAttendanceRegistersWith(m_test.Context());
    ExpectSameTables(folder + "Szabó Ödön [2].html", "registers-2-switches.html.tables");
    EXPECT_EQ(m_test.Files().size(), 4u);
    EXPECT_TRUE(m_test.Messages().empty());
}

// An operator without the no-department-restriction right sees the workers of the departments his
// linked user validates, as the server's function answers.
TEST_F(ReportsOnStandIn, ValidatorRestriction) {
    m_database.Execute(
        "INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES (1, 5, 0)");
    ReportContext& context = m_test.Context();
    context.user.viewRights = 0;
    context.user.linkedUserId = 5;
    WriteCompactSummaryReportWith(context, false);
    const std::string report = ReadReportText(m_test.Root() + "/CompactReports/2024-04-01 - 2024-04-30.csv");
    EXPECT_NE(report.find("\r\n\"Nagy \"\"Béci\"\" Béla\""), std::string::npos) << report;
    EXPECT_NE(report.find("\r\nKov"), std::string::npos) << report;
    EXPECT_EQ(report.find("Szab"), std::string::npos) << report;

    context.user.linkedUserId = 0;
    WriteCompactSummaryReportWith(context, false);
    EXPECT_EQ(Written("CompactReports/2024-04-01 - 2024-04-30.csv").find("\r\n") + 2,
              Written("CompactReports/2024-04-01 - 2024-04-30.csv").size())
        << "an operator without a linked user validates nobody";
}

// A statement the server refuses is told in the message bar, and nothing is written.
TEST_F(ReportsOnStandIn, FailedStatementIsTold) {
    m_test.Context().filterSql = " AND (w.noSuchColumn = 1) \n";
    WriteAttendanceRegistersWith(m_test.Context());
    WriteAttendanceSummaryReportWith(m_test.Context(), {}, true);
    EXPECT_EQ(m_test.Messages(),
              (std::vector<std::string>{"error: Nem sikerült az SQL parancs végrehajtása!",
                                        "error: Nem sikerült az SQL parancs végrehajtása!"}));
    EXPECT_TRUE(m_test.Files().empty());
    EXPECT_TRUE(m_test.OpenedPaths().empty());
}

// The address opened carries the stand-in's token, which names the operator for the report pages and
// is stored in his row; every opening gets a fresh one. Without the server's function the failure is
// told and nothing opens.
TEST_F(ReportsOnStandIn, WebReportOpensWithTheServersToken) {
    const plat::ScriptedKeyState keys;
    ReportContext& context = m_test.Context();
    context.web = {"http", "korvanta.example", 8080};
    context.eventsViewActive = true;
    context.period.to.wHour = 23;
    ASSERT_TRUE(OpenWebReport(context, kWebReportIncomes, GetReportTimeRangeQuery(context)));
    ASSERT_TRUE(OpenWebReport(context, kWebReportBonusParking, ""));
    ASSERT_EQ(m_test.OpenedAddresses().size(), 2u);
    const std::regex address(
        "http://korvanta\\.example:8080/reports/index\\.php\\?gui=1&loginId=([0-9a-f]{32})&"
        "language=HU-hu&reportType=(1&time_from=2024-04-01\\+00:00:00&time_to=2024-04-30\\+23:"
        "00:00|2)");
    std::smatch first;
    std::smatch second;
    ASSERT_TRUE(std::regex_match(m_test.OpenedAddresses()[0], first, address)) << m_test.OpenedAddresses()[0];
    ASSERT_TRUE(std::regex_match(m_test.OpenedAddresses()[1], second, address))
        << m_test.OpenedAddresses()[1];
    EXPECT_NE(first[1].str(), second[1].str());
    DevServerDatabase database = Query();
    EXPECT_EQ(database.QueryValue("SELECT SRVCheckLoginId('" + first[1].str() + "')"), m_info.login);
    EXPECT_EQ(database.QueryValue("SELECT `loginId` FROM `installers` WHERE `name`='" +
                                  EscapeSqlString(m_info.login) + "'"),
              second[1].str());

    m_database.Execute("DROP FUNCTION `SRVHashLoginId`");
    EXPECT_TRUE(OpenWebReport(context, kWebReportIncomes, ""));
    EXPECT_EQ(m_test.Messages(),
              std::vector<std::string>{"error: Nem sikerült az SQL parancs végrehajtása!"});
    EXPECT_EQ(m_test.OpenedAddresses().size(), 2u);
}

} // namespace

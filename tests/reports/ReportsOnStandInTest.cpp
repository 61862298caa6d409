// The reports against the stand-in, in a database of the test's own: three workers of one firm over
// April 2024 with weekends, missing stamps, absences and a day modified by hand, and a fourth whose
// validity ended in March. The byte-exact outputs (attendance summary as CSV, compact summary and its
// legend) are compared with files checked by hand (tests/data/reports); the HTML ones as parsed
// documents. Also: the validator restriction as the server answers it, a failed statement told, and a
// web report opened with the stand-in's token. Then the area report, the lists of fixed names and the
// vehicle statistics over areas, doors and events of the test's own, with notes that are not HTML.
#include "common/SqlText.h"
#include "net/CServerConnection.h"
#include "platform/qt/ScriptedFileChooser.h"
#include "platform/qt/ScriptedKeyState.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "reports/AreaReport.h"
#include "reports/AttendanceRegisters.h"
#include "reports/AttendanceSummaryReport.h"
#include "reports/CompactSummaryReport.h"
#include "reports/EventExport.h"
#include "reports/ExternalServerReport.h"
#include "reports/GuestReport.h"
#include "reports/GuestStatistics.h"
#include "reports/ParkingTicketLists.h"
#include "reports/ReportRestrictions.h"
#include "reports/UsersInsideReport.h"
#include "reports/VehicleStatistics.h"
#include "reports/WebReports.h"
#include "reports/WorkersLastAccess.h"
#include "tests/app/PrivateStandInDatabase.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/FileContents.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestData.h"
#include "views/events/EventListStatements.h"
#include "views/filter/FilterSql.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/MainListView.h"

#include <ctime>
#include <gtest/gtest.h>
#include <regex>

namespace {

// The folder the per-worker attendance files go to; it matches the period the fixture's
// constructor sets, so the two have to change together.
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

// Each test gets a private database seeded with an installer row for the login, two firms, two
// departments, two work groups, the workers and their days. A server process is started on that
// database, and both SQL sessions share one connection to it. Each member is declared after the
// ones it uses: info, database, server, connection, the two slots on it, then the report context
// over the slots.
class ReportsOnStandIn : public testing::Test {
protected:
    // The installer row carries the same login and password that the connection sends later. The
    // whole seed is one batch of statements, executed before the server starts.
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
        // Points the server at the private database rather than the one named in m_info, which
        // Query() also has to replace.
        options.extraArguments = {"--database", m_database.Name(), "--server-work-interval-ms", "0"};
        m_server = std::make_unique<DevServerProcess>(m_info, options);
        m_server->Start();
        m_connection.SetParameters(m_server->Host(), m_server->Port(), m_info.login, m_info.password, false,
                                   "", 0, "", "");
        // The CA file comes from the same environment info as the host and login, and it is set
        // before any session uses the connection.
        m_connection.SetTrustedCaFile(m_info.ca);

        ReportContext& context = m_test.Context();
        // Replaces the context's default month with the month the seeded days cover. Worker 1's
        // last seeded day lies after this period and falls outside it.
        context.period = {ReportTestDate(2024, 4, 1), ReportTestDate(2024, 4, 30)};
        // With this right no validator restriction applies. The tests that check the restriction
        // set viewRights to 0 and give the operator a linked user.
        context.user.viewRights = kNoDepartmentRestrictionRight;
        // All seeded workers belong to firm 1. The login ties the report to the installer row
        // seeded above, and lang_hun names the language table the server's texts come from.
        context.user.firmId = 1;
        context.user.loginName = m_info.login;
        context.user.languageTableName = "lang_hun";
    }
    // The destructor body runs before any member is destroyed, so the connection is closed while
    // the server process still exists.
    ~ReportsOnStandIn() override { m_connection.Disconnect(); }

    // Raw bytes, so any difference in encoding or line endings shows up in comparisons.
    std::string Written(const std::string& relative) const {
        return ReadFile(m_test.Root() + "/" + relative);
    }
    // Compared byte for byte with the hand-checked file under tests/data/reports; the relative
    // path is streamed so that a failure names the report.
    void ExpectSameBytes(const std::string& relative, const std::string& expected) const {
        EXPECT_EQ(Written(relative), ReadFile(TestDataPath("reports/" + expected))) << relative;
    }
    // HTML is compared as the script's parsed lines, not as bytes. When the script fails, its
    // output is printed instead.
    void ExpectSameTables(const std::string& relative, const std::string& expected) const {
        const HtmlTables tables = ReadHtmlTables(m_test.Root() + "/" + relative);
        EXPECT_TRUE(tables.ok) << tables.lines;
        EXPECT_EQ(tables.lines, ReadFile(TestDataPath("reports/" + expected))) << relative;
    }
    // A second, direct client on the private database, used to check what the reports and the
    // server wrote.
    DevServerDatabase Query() const {
        DevServerInfo info = m_info;
        info.database = m_database.Name();
        return DevServerDatabase(info);
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    PrivateStandInDatabase m_database{m_info};
    std::unique_ptr<DevServerProcess> m_server;
    CServerConnection m_connection;
    // Both slots are sessions on m_connection, so they must be declared after it.
    CServerSqlSession m_mainSlot{m_connection, 0};
    CServerSqlSession m_workerSlot{m_connection, 2};
    // Declared last, because its constructor keeps references to both slots.
    ReportTestContext m_test{m_mainSlot, m_workerSlot};
};

TEST_F(ReportsOnStandIn, AttendanceSummary) {
    const std::string folder = std::string(kPeriodFolder) + "/";
    // The first run has every column switch on and writes CSV; the last argument picks CSV when
    // true and HTML when false, as the extensions checked below show. File names carry the worker
    // id padded to ten digits.
    WriteAttendanceSummaryReportWith(m_test.Context(), {true, true, true, true, true, true, true}, true);
    // Only workers 1 to 3 get files. Worker 4, whose validity ended before the period, and worker
    // 5 get none, as the total of six files below requires.
    ExpectSameBytes(folder + "Kovács Anna [0000000001].csv", "summary-1.csv");
    ExpectSameBytes(folder + "Szabó Ödön [0000000002].csv", "summary-2.csv");
    ExpectSameBytes(folder + "Nagy \"Béci\" Béla [0000000003].csv", "summary-3.csv");

    // The second run switches columns off and writes HTML files with the same names next to the
    // CSV ones.
    WriteAttendanceSummaryReportWith(m_test.Context(), {true, true, false, false, true, false, false}, false);
    ExpectSameTables(folder + "Kovács Anna [0000000001].html", "summary-1.html.tables");
    ExpectSameTables(folder + "Nagy \"Béci\" Béla [0000000003].html", "summary-3.html.tables");
    // Three CSV and three HTML files. Worker 2's HTML file is written but not compared.
    EXPECT_EQ(m_test.Files().size(), 6u) << "three workers, as CSV and as HTML";
    // Each run opens the period folder once, so the two runs leave two identical paths.
    EXPECT_EQ(m_test.OpenedPaths(), std::vector<std::string>(2, m_test.Root() + "/" + kPeriodFolder));
    EXPECT_TRUE(m_test.Messages().empty());
}

TEST_F(ReportsOnStandIn, CompactSummary) {
    WriteCompactSummaryReportWith(m_test.Context(), true);
    // One CSV named after the period and a legend text file, both in CompactReports; the folder is
    // then opened once.
    ExpectSameBytes("CompactReports/2024-04-01 - 2024-04-30.csv", "compact.csv");
    ExpectSameBytes("CompactReports/Jelmagyarázat.txt", "compact-legend.txt");
    EXPECT_EQ(m_test.OpenedPaths(), std::vector<std::string>{m_test.Root() + "/CompactReports"});
}

TEST_F(ReportsOnStandIn, AttendanceRegisters) {
    const std::string folder = "AttendaceRegister/" + std::string(kPeriodFolder) + "/";
    WriteAttendanceRegistersWith(m_test.Context());
    // Register file names put the identifier in parentheses when it is non-empty, then the plain
    // id in brackets. Worker 2 has an empty identifier, so its name has no parentheses.
    ExpectSameTables(folder + "Kovács Anna (A-001) [1].html", "registers-1.html.tables");
    // The combined file holds the three sheets as they stand in their own files.
    std::string sheets;
    for (const char* file :
         {"Kovács Anna (A-001) [1].html", "Szabó Ödön [2].html", "Nagy \"Béci\" Béla (N;3) [3].html"}) {
        const HtmlTables tables = ReadHtmlTables(m_test.Root() + "/" + folder + file);
        EXPECT_TRUE(tables.ok) << file;
        // Keeps each sheet from its first table line on, dropping the charset, title and style
        // lines every file starts with; the +1 skips the newline that was found.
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
    // The switches are read from config on each run, so the second run rewrites the sheets with
    // them applied; the note is stored with spaces around it.
    WriteAttendanceRegistersWith(m_test.Context());
    ExpectSameTables(folder + "Szabó Ödön [2].html", "registers-2-switches.html.tables");
    // Three sheets and the combined file; the second run overwrote them in place and added no
    // files.
    EXPECT_EQ(m_test.Files().size(), 4u);
    EXPECT_TRUE(m_test.Messages().empty());
}

// An operator without the no-department-restriction right sees the workers of the departments his
// linked user validates, as the server's function answers.
TEST_F(ReportsOnStandIn, ValidatorRestriction) {
    // Linked user 5 validates department 1, which holds workers 1 and 3; worker 2 is in department
    // 2.
    m_database.Execute(
        "INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES (1, 5, 0)");
    ReportContext& context = m_test.Context();
    context.user.viewRights = 0;
    context.user.linkedUserId = 5;
    // With viewRights 0 the server's validator function alone decides which workers the compact
    // report lists.
    WriteCompactSummaryReportWith(context, false);
    const std::string report = ReadReportText(m_test.Root() + "/CompactReports/2024-04-01 - 2024-04-30.csv");
    // CSV doubles the quotes inside a quoted field, so worker 3's name appears with doubled
    // quotes, and every line ends in CRLF.
    EXPECT_NE(report.find("\r\n\"Nagy \"\"Béci\"\" Béla\""), std::string::npos) << report;
    EXPECT_NE(report.find("\r\nKov"), std::string::npos) << report;
    EXPECT_EQ(report.find("Szab"), std::string::npos) << report;

    // Clearing the linked user leaves the restriction in force with nobody to validate.
    context.user.linkedUserId = 0;
    WriteCompactSummaryReportWith(context, false);
    // Only the header line remains: the first CRLF ends at the file's last byte.
    EXPECT_EQ(Written("CompactReports/2024-04-01 - 2024-04-30.csv").find("\r\n") + 2,
              Written("CompactReports/2024-04-01 - 2024-04-30.csv").size())
        << "an operator without a linked user validates nobody";
}

// A statement the server refuses is told in the message bar, and nothing is written.
TEST_F(ReportsOnStandIn, FailedStatementIsTold) {
    // A filter on a column the table lacks makes the server refuse each report's statement.
    m_test.Context().filterSql = " AND (w.noSuchColumn = 1) \n";
    WriteAttendanceRegistersWith(m_test.Context());
    // Each writer reports its own failure, so the two calls leave two identical messages, each
    // prefixed with "error:".
    WriteAttendanceSummaryReportWith(m_test.Context(), {}, true);
    EXPECT_EQ(m_test.Messages(),
              (std::vector<std::string>{"error: Nem sikerült az SQL parancs végrehajtása!",
                                        "error: Nem sikerült az SQL parancs végrehajtása!"}));
    // After the failure neither report leaves a file or opens a folder.
    EXPECT_TRUE(m_test.Files().empty());
    EXPECT_TRUE(m_test.OpenedPaths().empty());
}

// The address opened carries the stand-in's token, which names the operator for the report pages and
// is stored in his row; every opening gets a fresh one. Without the server's function the failure is
// told and nothing opens.
TEST_F(ReportsOnStandIn, WebReportOpensWithTheServersToken) {
    const plat::ScriptedKeyState keys;
    ReportContext& context = m_test.Context();
    // Scheme, host and port of the report pages; the expected address below repeats them.
    context.web = {"http", "korvanta.example", 8080};
    context.eventsViewActive = true;
    // Only the end hour is changed, so the time range in the first address ends at 23:00:00.
    context.period.to.wHour = 23;
    // The incomes report gets the period as time_from and time_to. The bonus parking report gets
    // an empty query, so only its reportType follows the token.
    ASSERT_TRUE(
        OpenWebReport(context, kWebReportIncomes, GetReportTimeRangeQuery(context), OwnReport::kWithCtrl));
    ASSERT_TRUE(OpenWebReport(context, kWebReportBonusParking, "", OwnReport::kNone));
    ASSERT_EQ(m_test.OpenedAddresses().size(), 2u);
    // The token is 32 lowercase hex digits. The alternation accepts either report's tail:
    // reportType 1 with the time range, or reportType 2 alone.
    const std::regex address(
        "http://korvanta\\.example:8080/reports/index\\.php\\?gui=1&loginId=([0-9a-f]{32})&"
        "language=HU-hu&reportType=(1&time_from=2024-04-01\\+00:00:00&time_to=2024-04-30\\+23:"
        "00:00|2)");
    std::smatch first;
    std::smatch second;
    ASSERT_TRUE(std::regex_match(m_test.OpenedAddresses()[0], first, address)) << m_test.OpenedAddresses()[0];
    ASSERT_TRUE(std::regex_match(m_test.OpenedAddresses()[1], second, address))
        << m_test.OpenedAddresses()[1];
    // Each opening asks the server for a new token.
    EXPECT_NE(first[1].str(), second[1].str());
    DevServerDatabase database = Query();
    // The server's check function still maps the first token to the login after the second one was
    // issued.
    EXPECT_EQ(database.QueryValue("SELECT SRVCheckLoginId('" + first[1].str() + "')"), m_info.login);
    // The installer row holds only the latest token.
    EXPECT_EQ(database.QueryValue("SELECT `loginId` FROM `installers` WHERE `name`='" +
                                  EscapeSqlString(m_info.login) + "'"),
              second[1].str());

    // Without the hashing function the token request fails.
    m_database.Execute("DROP FUNCTION `SRVHashLoginId`");
    // OpenWebReport still returns true; the failure is only shown in the message bar, and no third
    // address is opened.
    EXPECT_TRUE(OpenWebReport(context, kWebReportIncomes, "", OwnReport::kWithCtrl));
    EXPECT_EQ(m_test.Messages(),
              std::vector<std::string>{"error: Nem sikerült az SQL parancs végrehajtása!"});
    EXPECT_EQ(m_test.OpenedAddresses().size(), 2u);
}

// The workers' last access as the server answers it: the latest event of each active worker, compared
// with the server's today; a worker without a firm or department, one without any event, one whose
// access mode is off and one outside every work group. Then the validator restriction and the
// administrator's switch.
TEST_F(ReportsOnStandIn, WorkersLastAccess) {
    // Worker 8 has firm and department 0, and worker 9 has access mode 0. The two seeded events
    // give workers 1 and 4 earlier accesses; worker 1's is later overtaken by today's stamp.
    m_database.Execute(
        "INSERT INTO `users` (`id`, `name`, `firm`, `department`, `workGroupId`, `accessMode`) VALUES "
        "(8, 'Ábel <Zoltán>', 0, 0, 2, 1), (9, 'Tiltott Tamás', 1, 1, 1, 0); "
        "INSERT INTO `eventlist` (`time`, `event`, `userId`, `note`) VALUES "
        "('2024-04-02 08:00:00', 5, 1, ''), ('2024-04-20 08:00:00', 4, 4, '')");
    DevServerDatabase database = Query();
    // The report writes this fixed file in the temporary folder and overwrites it on each run.
    const std::string file = m_test.TemporaryFile("KorvantaWorkersLastAccess.htm");
    int reportsRun = 0;
    // Runs the report and counts the run for the openings check. It returns each line that starts
    // a row with a class, in page order.
    const auto rows = [&] {
        WriteWorkersLastAccessWith(m_test.Context(), nullptr);
        ++reportsRun;
        const std::string page = ReadReportText(file);
        std::vector<std::string> found;
        const std::regex row("<tr class=[^\n]*");
        for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator();
             ++it)
            found.push_back(it->str());
        return found;
    };
    // The report tells who came today by the server's day as it runs. The day is read once and the
    // events of today and yesterday are put on it; should midnight pass before the report has read
    // the day, the events go to the new day and the report runs again: midnight does not pass twice.
    const auto rowsOnOneDay = [&](std::string& today) {
        // Two attempts at most; the day is read again after each run to find out whether midnight
        // passed.
        for (int run = 0; run < 2; ++run) {
            today = database.QueryValue("SELECT CURDATE()");
            const std::string yesterday = database.QueryValue("SELECT '" + today + "' - INTERVAL 1 DAY");
            // Deletes by time the stamps of an earlier attempt and keeps the seeded events, which
            // all fall before the cutoff. It then stamps workers 1, 8, 9 and 5 just after today's
            // midnight and worker 2 one second before it.
            m_database.Execute("DELETE FROM `eventlist` WHERE `time`>'2024-12-31'; "
                               "INSERT INTO `eventlist` (`time`, `event`, `userId`, `note`) VALUES ('" +
                               today + " 00:00:01', 5, 1, ''), ('" + yesterday + " 23:59:59', 5, 2, ''), ('" +
                               today + " 00:00:02', 5, 8, ''), ('" + today + " 00:00:03', 5, 9, ''), ('" +
                               today + " 00:00:04', 5, 5, '')");
            std::vector<std::string> found = rows();
            // A run counts only if the server's day is still the one the events were put on.
            if (database.QueryValue("SELECT CURDATE()") == today)
                return found;
        }
        ADD_FAILURE() << "the server's day changed during both runs of the report";
        return std::vector<std::string>{};
    };
    // One expected row: the row class, then user, last access, department and firm, with an empty
    // cell after each of the first three.
    const auto row = [](const char* type, const std::string& user, const std::string& last,
                        const std::string& department, const std::string& firm) {
        return std::string("<tr class=") + type + "><td>" + user + "</td><td></td><td>" + last +
               "</td><td></td><td>" + department + "</td><td></td><td>" + firm + "</td></tr>";
    };
    // How the page shows a missing department or firm: id 0 padded to ten digits, with n/a
    // HTML-escaped.
    const std::string none = "[0000000000] &lt;n/a&gt;";
    const std::string firm = "[0000000001] Próba Kft.";
    const std::string production = "[0000000001] Gyártás";
    const std::string store = "[0000000002] Raktár";
    // In name order. Workers 8 and 1 are working, having been stamped today. Worker 3 has no event
    // and an empty last access. Worker 4 shows its seeded event, and worker 2's stamp from
    // yesterday counts as absent. Worker 9, with access mode 0, and worker 5, in work group 0, are
    // not listed.
    const auto all = [&](const std::string& today) {
        const std::string yesterday = database.QueryValue("SELECT '" + today + "' - INTERVAL 1 DAY");
        return std::vector<std::string>{
            row("working", "[0000000008] Ábel &lt;Zoltán&gt;", today + " 00:00:02", none, none),
            row("working", "[0000000001] Kovács Anna", today + " 00:00:01", production, firm),
            row("absent", "[0000000003] Nagy \"Béci\" Béla", "", production, firm),
            row("absent", "[0000000004] Régi Rita", "2024-04-20 08:00:00", store, firm),
            row("absent", "[0000000002] Szabó Ödön", yesterday + " 23:59:59", store, firm)};
    };

    std::string today;
    const std::vector<std::string> whole = rowsOnOneDay(today);
    EXPECT_EQ(whole, all(today));
    // Each run of the report, a repeated run included, opened the file once.
    EXPECT_EQ(m_test.OpenedPaths(), std::vector<std::string>(static_cast<std::size_t>(reportsRun), file));

    // An operator validating department 1 through his linked user sees its workers only.
    m_database.Execute(
        "INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES (1, 5, 0)");
    m_test.Context().user.viewRights = 0;
    m_test.Context().user.linkedUserId = 5;
    const std::vector<std::string> validated = rowsOnOneDay(today);
    // Department 1 leaves workers 1 and 3, the second and third rows of the full list.
    EXPECT_EQ(validated, (std::vector<std::string>{all(today)[1], all(today)[2]}));

    // Switched off by an administrator: the message, and the last page is neither rewritten nor opened.
    m_database.Execute(
        "UPDATE `config` SET `value`='1' WHERE `name`='disableReportOfWorkersLastAccess'; DELETE FROM "
        "`validators`");
    // The default table lacks this key, so the test adds the text the box must show.
    m_test.Texts().Add("message_functionDisabledByAnAdmin", "Az adminisztrátor letiltotta.");
    // Message boxes shown while it exists are recorded in Shown(), not put on screen.
    const plat::ScriptedMessageBox box;
    const std::size_t opened = m_test.OpenedPaths().size();
    // The page stays as the previous, validated run wrote it, so reading it again gives the same
    // rows; rows() still counts the run.
    EXPECT_EQ(rows(), validated);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].text, "Az adminisztrátor letiltotta.");
    EXPECT_EQ(m_test.OpenedPaths().size(), opened);
    EXPECT_TRUE(m_test.Messages().empty());
}

// Areas, doors between them and parking entrances; people inside, a guest among them; access,
// parking and passage events. Notes and names hold "<b>", "'" and "&".
constexpr const char* kSite =
    "INSERT INTO `areas` (`id`, `name`, `excludeFromFireService`) VALUES (1, 'Iroda & Co', 0), (2, 'Tető', "
    "1); "
    "INSERT INTO `doors` (`id`, `name`, `type`, `areaFrom`, `areaTo`) VALUES (101, 'Főbejárat be', 0, 0, 1), "
    "(102, 'Főbejárat ki', 0, 1, 0), (103, 'Tetőfeljáró', 0, 1, 2), (7, 'Sorompó A', 17, 0, 0), "
    "(8, 'Sorompó <B>', 17, 0, 0); "
    "UPDATE `users` SET `stayInArea`=1 WHERE `id` IN (1, 3); UPDATE `users` SET `stayInArea`=2 WHERE `id`=2; "
    "UPDATE `users` SET `note`='<b>fontos</b>' WHERE `id`=3; "
    "INSERT INTO `users` (`id`, `name`, `firm`, `department`, `accessMode`, `guest`, `stayInArea`, `note`) "
    "VALUES "
    "(6, 'Vendégkártya 6', 2, 0, 2, 1, 1, ''), (7, 'Törölt Terület', 2, 0, 2, 0, 9, 'a & b'); "
    "INSERT INTO `guests` (`userId`, `time`, `name`, `note`) VALUES (6, '2024-04-01 08:00:00', 'Régi', ''), "
    "(6, '2024-04-02 09:00:00', 'Vendég <b>''Ödön''</b>', 'Látogató & kísérő'); "
    "INSERT INTO `eventlist` (`time`, `doorId`, `event`, `userId`, `note`, `server`) VALUES "
    "('2024-04-02 08:00:00', 101, 5, 1, '', ''), ('2024-04-02 12:00:00', 103, 5, 1, '', ''), "
    "('2024-04-02 12:30:00', 102, 4, 1, '', ''), ('2024-04-03 07:00:00', 101, 5, 1, '', ''), "
    "('2024-04-02 07:00:00', 7, 24, 2, 'x', ''), ('2024-04-02 07:10:00', 130561, 24, 2, 'x', ''), "
    "('2024-04-02 07:20:00', 130561, 24, 3, '<b>rendszám</b>', ''), ('2024-04-03 07:00:00', 130562, 24, 3, "
    "'', ''), "
    "('2024-04-07 07:00:00', 130561, 24, 1, '', ''), ('2024-04-08 07:00:00', 130561, 24, 1, '<b>x', ''), "
    "('2024-04-08 07:30:00', 7, 24, 3, '<b>rendszám</b>', ''), ('2024-04-08 07:00:00', 8, 24, 1, 'y', ''), "
    "('2024-04-02 10:00:00', 0, 23, 0, 'Jegy száma: 1234; Rendszám: ABC-123; Fizetve: 500', ''), "
    "('2024-04-02 10:05:00', 0, 23, 0, 'Jegy száma: 123; Rendszám: <b>; Fizetve: 300 & 0', ''), "
    "('2024-04-02 11:00:00', 0, 43, 0, 'Jegy száma: 123; ideje: 1:00', ''), "
    "('2024-04-02 11:30:00', 0, 43, 0, 'Jegy száma: 1234; ideje: 1:30', ''), "
    "('2024-04-02 11:40:00', 0, 43, 0, 'Jegy száma: 55; ideje: 3:00', ''), "
    "('2024-04-02 12:00:00', 0, 43, 0, 'Jegy száma: 9; ideje: 0:10; ingyenes', ''), "
    "('2024-04-02 12:05:00', 0, 23, 0, 'Jegy száma: 55; Rendszám: késő', ''), "
    "('2023-12-01 10:00:00', 0, 3, 0, '', 'kapu''s'), ('2024-04-10 10:00:00', 0, 5, 0, '', 'kapu''s'), "
    "('2024-04-11 10:00:00', 0, 3, 0, '', 'kapu''s'), ('2023-12-01 10:00:00', 0, 5, 0, '', 'régi')";

// Adds the site data and three more installer accounts for the external server report, plus the
// outside and not-defined area texts. The operator's name contains a quote, an ampersand and angle
// brackets, which the lists must escape. Local time is UTC and the clock is fixed, so the time
// each list says it was made is always the same.
class ListsOnStandIn : public ReportsOnStandIn {
protected:
    // The zone variable is already set in the initialiser when tzset reads it, so local time is
    // UTC throughout the test.
    ListsOnStandIn() : m_zone("TZ", "UTC") {
        tzset();
        m_database.Execute(std::string(kSite) +
                           "; INSERT INTO `installers` (`name`, `note`) VALUES ('kapu''s', ' <Fő> '), "
                           "('régi', ''), ('néma', '')");
        m_test.Texts().Add("common_outside", "Kívül");
        m_test.Texts().Add("common_notDefined", "Nincs megadva");
        m_test.Context().user.personName = "Kiss 'Éva' & <co>";
        m_test.Context().eventsViewActive = true;
    }
    ~ListsOnStandIn() override { tzset(); }

    void ExpectSameListBytes(const std::string& file, const std::string& expected) const {
        EXPECT_EQ(ReadFile(m_test.TemporaryFile(file)), ReadFile(TestDataPath("reports/" + expected)))
            << file;
    }

    ScopedEnvironment m_zone;
    // 2024-05-02 10:20:30 UTC: when the lists say they were made.
    TestClock m_clock{1'714'645'230};
};

TEST_F(ListsOnStandIn, AreaReport) {
    // With firm 0 every firm's users get a page: the seven users and the index.
    m_test.Context().user.firmId = 0;
    WriteAreaReportWith(m_test.Context());
    const std::string folder = "AreaReport_2024-04-01 - 2024-04-30/";
    ExpectSameBytes(folder + "[0000000001] Kovács Anna.html", "area-1.html");
    ExpectSameBytes(folder + "index.html", "area-index.html");
    EXPECT_EQ(m_test.Files().size(), 8u) << "the seven active users and the index";
    EXPECT_TRUE(m_test.Messages().empty());

    // An operator bound to firm 1 and validating department 1 (users 1 and 3) sees only those.
    m_database.Execute(
        "INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES (1, 5, 0)");
    // Replaces the whole user: viewRights 0, firm 1 and linked user 5, with the person name left
    // empty.
    m_test.Context().user = {0, 1, 5, m_info.login, "lang_hun", ""};
    WriteAreaReportWith(m_test.Context());
    const std::string index = ReadReportText(m_test.Root() + "/" + folder + "index.html");
    // Links name each page by its file name percent-encoded as UTF-8: brackets, spaces, quotes and
    // accented letters.
    EXPECT_NE(
        index.find("Kovács Anna</a><br><a target='_blank' href='%5B0000000003%5D%20Nagy%20%22B%C3%A9ci%22"
                   "%20B%C3%A9la.html'>[0000000003] Nagy \"Béci\" Béla</a><br></body>"),
        std::string::npos)
        << index;
    EXPECT_EQ(index.find("Szabó"), std::string::npos) << index;
}

// Both lists go to fixed files in the temporary folder. The run bound to firm 1 must produce the
// same bytes as the unbound one.
TEST_F(ListsOnStandIn, UsersInsideAndFireAlarmLists) {
    m_test.Context().user.firmId = 0;
    WriteUsersInsideReportWith(m_test.Context(), false);
    WriteUsersInsideReportWith(m_test.Context(), true);
    ExpectSameListBytes("KorvantaUserList.htm", "users-inside.htm");
    ExpectSameListBytes("KorvantaUserListFire.htm", "users-inside-fire.htm");

    // Bound to firm 1, the operator still lists and counts the people of every firm he validates: an
    // evacuation counts on these lists.
    m_test.Context().user.firmId = 1;
    WriteUsersInsideReportWith(m_test.Context(), false);
    WriteUsersInsideReportWith(m_test.Context(), true);
    ExpectSameListBytes("KorvantaUserList.htm", "users-inside.htm");
    ExpectSameListBytes("KorvantaUserListFire.htm", "users-inside-fire.htm");
    // The other firm's name appears although the operator is bound to firm 1.
    EXPECT_NE(ReadReportText(m_test.TemporaryFile("KorvantaUserList.htm")).find("Másik Kft."),
              std::string::npos);
    EXPECT_TRUE(m_test.Messages().empty());
}

TEST_F(ListsOnStandIn, ParkingTicketLists) {
    ReportContext& context = m_test.Context();
    // With the end hour at 12 the 12:00 exit falls inside the period.
    context.period.to.wHour = 12;
    WriteParkingTicketListWith(context, nullptr, true);
    ExpectSameListBytes("KorvantaUserList.htm", "parking-over-free-time.htm");
    WriteParkingTicketListWith(context, nullptr, false);
    // Each run overwrites the same fixed file, so this read sees the list written with false.
    const std::string free = ReadReportText(m_test.TemporaryFile("KorvantaUserList.htm"));
    EXPECT_NE(
        free.find("<tr><td>2024-04-02 12:00:00</td><td></td><td>Jegy száma: 9; ideje: 0:10; ingyenes</td>"
                  "</tr>\n</table>"),
        std::string::npos)
        << free;
    // The period's time of day counts: a start at 12:01 leaves out the exit at 12:00.
    context.period.from = {2024, 4, 2, 2, 12, 1, 0, 0};
    // The new start lies one minute after the 12:00 event, so that event drops out.
    WriteParkingTicketListWith(context, nullptr, false);
    EXPECT_EQ(ReadReportText(m_test.TemporaryFile("KorvantaUserList.htm")).find("ingyenes"),
              std::string::npos);
}

TEST_F(ListsOnStandIn, ExternalServers) {
    // Lists each account with its note, trimmed and escaped, after a dash, then its event count in
    // the period and its last access. Two of the first account's three events fall in the period.
    // The second account has none in the period and gets the #ff8080 background.
    WriteExternalServerReportWith(m_test.Context(), nullptr);
    const std::string page = ReadReportText(m_test.TemporaryFile("WRBServerReport.htm"));
    EXPECT_NE(
        page.find("</td></tr>\n<tr><td>kapu's - &lt;Fő&gt;</td><td align=right>2</td><td>2024-04-11 "
                  "10:00:00</td></tr>\n<tr bgcolor=#ff8080><td>régi</td><td align=right>0</td><td>2023-12-01 "
                  "10:00:00</td></tr>\n</table>"),
        std::string::npos)
        << page;
    // The third account has no events at all.
    EXPECT_EQ(page.find("néma"), std::string::npos) << "an account without accesses is left out";
}

// The counts of each column are those the events view shows for the entrance's doors; with a note
// rule, which names the target person's alias, too.
TEST_F(ListsOnStandIn, VehicleStatisticsCountAsTheEventsViewFilters) {
    ReportContext& context = m_test.Context();
    // The first run, without a filter, is compared byte for byte.
    WriteVehicleStatisticsWith(context, nullptr);
    ExpectSameListBytes("KorvantaParkingStat.htm", "vehicle-statistics.htm");

    // The rule is built for the events view, so the report and the count query below share one
    // filter text.
    context.filterSql = BuildFilterSql({{8, FilterRule::kModeLike, "<b>"}}, kViewEventList);
    WriteVehicleStatisticsWith(context, nullptr);
    const std::string page = ReadReportText(m_test.TemporaryFile("KorvantaParkingStat.htm"));
    DevServerDatabase database = Query();
    // Counts events as the events view would: the same period, doors, language table and filter,
    // with the end stretched to the day's last second.
    const auto viewCount = [&](std::vector<std::uint32_t> doors) {
        EventListQuery query;
        query.from = context.period.from;
        query.to = context.period.to;
        query.doorIds = std::move(doors);
        query.languageTableName = "lang_hun";
        query.to.wHour = 23;
        query.to.wMinute = 59;
        query.to.wSecond = 59;
        query.filterSql = context.filterSql;
        return database.QueryValue(BuildEventCountStatement(query));
    };
    // The 32 door ids from 130561 through 130592, counted together as one column.
    std::vector<std::uint32_t> allTraffic;
    for (std::uint32_t door = 130561; door <= 130592; ++door)
        allTraffic.push_back(door);
    // Two events on those doors have notes containing <b>; door 7 has one.
    EXPECT_EQ(viewCount(allTraffic), "2");
    EXPECT_EQ(viewCount({7}), "1");
    // The page must show the same counts with their shares: 2 as 100.00%, 1 as 50.00% of 2, and 0
    // for the third column.
    EXPECT_NE(
        page.find(
            "<b><big>2</big></b><br>100.00%</td><td align=center valign=center>=</td><td colspan=5 "
            "align=center valign=top><b><big>1</big></b><br>50.00%</td><td align=center "
            "valign=center>+</td><td colspan=5 align=center valign=top><b><big>0</big></b><br>0.00%</td>"),
        std::string::npos)
        << page;
}

// The guest business of May 2024: door groups sold with and without the district-card discount,
// guests who left, stayed open, never came or were removed from their ticket, payments of two clerks
// (cash, card, vouchers, two at one moment), discounts granted and given back, and access events
// for the export; a worker shares a card code with a guest.
constexpr const char* kGuestBusiness =
    "INSERT INTO `doorgroups` (`id`, `name`) VALUES (2, 'Uszoda felnőtt'), (3, 'Bervari felnőtt'), "
    "(5, 'Szauna (nem bervari)'); "
    "INSERT INTO `users` (`id`, `name`, `identifier`, `cardCode`, `guest`, `accessMode`, `enteredToArea`, "
    "`stayInArea`) VALUES (101, 'Vendég 1', 'A12', 5001, 1, 2, 1, 1), (102, 'Vendég 2', '0', 5002, 1, 2, 1, "
    "1), "
    "(103, 'Vendég 3', '', 5003, 1, 2, 0, 0), (104, 'Vendég 4', '', 5004, 1, 2, 0, 0), "
    "(105, 'Vendég 5', 'HU-5', 5005, 1, 2, 1, 1), (106, 'Vendég 6', '', 5006, 1, 2, 1, 1), "
    "(110, 'Kártyás Dolgozó', 'D-110', 5002, 0, 2, 1, 1); "
    "INSERT INTO `guests` (`id`, `time`, `userId`, `doorGroup`, `arrived`, `leaved`, `note`) VALUES "
    "(1, '2024-05-02 09:00:00', 101, 2, '2024-05-02 09:05:00', '2024-05-02 11:00:00', ''), "
    "(2, '2024-05-02 10:10:00', 102, 3, '2024-05-02 10:15:00', '0000-00-00 00:00:00', ''), "
    "(3, '2024-05-03 14:20:00', 103, 3, '0000-00-00 00:00:00', '0000-00-00 00:00:00', 'Csoport; iskola'), "
    "(4, '2024-05-03 15:00:00', 104, 0, '2024-05-03 15:05:00', '0000-00-00 00:00:00', 'eltávolítva'), "
    "(5, '2024-05-03 15:30:00', 105, 5, '2024-05-03 15:31:00', '0000-00-00 00:00:00', ''), "
    "(6, '2024-06-01 08:00:00', 106, 2, '2024-06-01 08:01:00', '0000-00-00 00:00:00', ''); "
    "INSERT INTO `eventlist` (`time`, `event`, `functionCode`, `userId`, `note`) VALUES "
    "('2024-05-02 09:01:00', 67, 0, 101, 'Fizetve: 2400; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: béla;'), "
    "('2024-05-02 10:11:00', 67, 0, 102, 'Fizetve: 500; Utalványért fizetve: 700; Fizetési mód: Utalvány; "
    "Ügyintéző: anna;'), "
    "('2024-05-03 14:21:00', 67, 0, 103, 'Fizetve: 1500; Fizetési mód: [04] BANKKARTYA; Ügyintéző: anna;'), "
    "('2024-05-03 14:21:00', 67, 0, 103, 'Fizetve: 300; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: anna;'), "
    "('2024-05-03 15:31:00', 67, 0, 105, 'Fizetve: 900; Ügyintéző: béla;'), "
    "('2024-06-01 08:00:00', 67, 0, 106, 'Fizetve: 5000; Ügyintéző: anna;'), "
    "('2024-05-02 10:12:00', 81, 0, 102, 'Bervari kártya: 1234;'), "
    "('2024-05-03 14:22:00', 81, 0, 103, 'Bervari kártya: 1235;'), "
    "('2024-05-03 15:01:00', 82, 0, 104, 'Bervari kártya: 1235'), "
    "('2024-05-02 09:05:00', 4, 4, 101, ''), ('2024-05-02 10:15:00', 5, 9, 102, ''), "
    "('2024-05-02 11:00:00', 13, 7, 101, ''), ('2024-05-02 12:00:00', 4, 0, 101, ''), "
    "('2024-05-03 15:31:00', 57, 3, 105, ''), ('2024-05-03 15:40:00', 84, 10, 0, ''), "
    "('2024-05-03 16:00:00', 79, 6, 110, ''), ('2024-05-01 23:00:00', 4, 4, 101, '')";

TEST_F(ReportsOnStandIn, GuestReportStatisticsAndExport) {
    m_database.Execute(kGuestBusiness);
    ReportContext& context = m_test.Context();
    // SYSTEMTIME fields in order: year, month, day of week, day, hour, minute, second and
    // milliseconds. The period runs to the month's last second, and the file name below repeats
    // these fields with underscores.
    context.period = {{2024, 5, 4, 2, 0, 0, 0, 0}, {2024, 5, 5, 31, 23, 59, 59, 0}};
    WriteGuestReportWith(context, {true, false, nullptr});
    ExpectSameBytes("KorvantaGuestReport_2024-05-02_00_00_00_-_2024-05-31_23_59_59.csv", "guest-report.csv");

    // A narrower window, to the minute, for the statistics. The guest and payment of the following
    // month fall outside both periods.
    context.period = {{2024, 5, 4, 2, 8, 0, 0, 0}, {2024, 5, 5, 3, 16, 30, 0, 0}};
    WriteGuestStatisticsWith(context);
    ExpectSameBytes("KorvantaGuestStatistics_2024-05-02_08_00_00_-_2024-05-03_16_30_00.csv",
                    "guest-statistics.csv");
    EXPECT_TRUE(m_test.Messages().empty());

    // By card code with the default titles; then by identifier with one title of its own and one
    // key absent, which keeps its default.
    context.period = {{2024, 5, 4, 2, 6, 0, 0, 0}, {2024, 5, 5, 3, 23, 59, 59, 0}};
    // The chooser answers the export's file dialog with queued paths. A path without an extension
    // gets .csv, as by-card shows; a .txt path is kept.
    plat::ScriptedFileChooser chooser;
    const std::string byCard = m_test.Root() + "/by-card.csv";
    chooser.QueueChoice(m_test.Root() + "/by-card");
    RunEventExportCommand(context, nullptr);
    EXPECT_EQ(ReadFile(byCard), ReadFile(TestDataPath("reports/event-export-card.csv")));
    // Switches the key from card code to identifier and renames the person-id title. The date
    // title's row is deleted, so that title keeps its default.
    m_database.Execute(
        "UPDATE `config` SET `value`='2' WHERE `name`='nexOnTimeExportsVATNumberInsteadOfCardCode'; "
        "UPDATE `config` SET `value`='AZONOSÍTÓ' WHERE `name`='nexOnTimeExportColumnTitlePersonId'; "
        "DELETE FROM `config` WHERE `name`='nexOnTimeExportColumnTitleDate'");
    chooser.QueueChoice(m_test.Root() + "/by-identifier.txt");
    RunEventExportCommand(context, nullptr);
    EXPECT_EQ(ReadFile(m_test.Root() + "/by-identifier.txt"),
              ReadFile(TestDataPath("reports/event-export-identifier.csv")));
}

// Closing the open guests of the period: the entries that arrived and never left get their arrival as
// departure, their guest users lose their area state and, with disposable cards, their access; the
// worker with a guest's card code keeps his; every change is audited.
TEST_F(ReportsOnStandIn, ClosingOpenGuests) {
    // Disposable cards are switched on, so closing also takes away the guests' access.
    m_database.Execute(std::string(kGuestBusiness) +
                       "; UPDATE `config` SET `value`='1' WHERE `name`='disposableGuestCardsOrArmbands'");
    ReportContext& context = m_test.Context();
    context.period = {{2024, 5, 4, 2, 0, 0, 0, 0}, {2024, 5, 5, 31, 23, 59, 59, 0}};
    plat::ScriptedMessageBox box;
    plat::ScriptedKeyState keys;
    // One Yes is queued for the confirmation; the second box is the success notice.
    box.QueueAnswer(plat::MessageAnswer::Yes);
    CloseOpenedGuestsWith(context, nullptr);
    ASSERT_EQ(box.Shown().size(), 2u);
    EXPECT_EQ(box.Shown()[1].text, "Lezárási művelet sikeres!");
    // The report made before the closing still shows the open entries.
    const std::string report =
        ReadReportText(m_test.Root() + "/KorvantaGuestReport_2024-05-02_00_00_00_-_2024-05-31_23_59_59.csv");
    // The guest report is written before the change and still counts two unclosed entries.
    EXPECT_NE(report.find("Lezáratlan belépők:;2 db;"), std::string::npos) << report;

    DevServerDatabase database = Query();
    // Entries 2, 4 and 5 get their arrival as departure. Entry 1 had already left, entry 3 never
    // arrived and entry 6 lies outside the period, so these keep what they had.
    EXPECT_EQ(database.Query("SELECT `id`, `leaved` FROM `guests` ORDER BY `id`"),
              (std::vector<std::vector<std::string>>{{"1", "2024-05-02 11:00:00"},
                                                     {"2", "2024-05-02 10:15:00"},
                                                     {"3", "0000-00-00 00:00:00"},
                                                     {"4", "2024-05-03 15:05:00"},
                                                     {"5", "2024-05-03 15:31:00"},
                                                     {"6", "0000-00-00 00:00:00"}}));
    // Users 101, 102, 104 and 105 lose their area state and get access mode 0, and 103, which
    // never arrived, keeps access mode 2. 106, outside the period, is untouched, and 110, sharing
    // 102's card code, keeps everything.
    EXPECT_EQ(
        database.Query("SELECT `id`, `accessMode`, `enteredToArea`, `stayInArea` FROM `users` WHERE `id`>100 "
                       "ORDER BY `id`"),
        (std::vector<std::vector<std::string>>{{"101", "0", "0", "0"},
                                               {"102", "0", "0", "0"},
                                               {"103", "2", "0", "0"},
                                               {"104", "0", "0", "0"},
                                               {"105", "0", "0", "0"},
                                               {"106", "2", "1", "1"},
                                               {"110", "2", "1", "1"}}));
    // The closing records five UPDATE statements in clientqueries.
    EXPECT_EQ(database.QueryValue("SELECT COUNT(*) FROM `clientqueries` WHERE `query` LIKE 'UPDATE%'"), "5");
}

} // namespace

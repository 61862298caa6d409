// The server's web reports: the address, the period passed on from the events view, and opening a
// report (Ctrl, the login id statements, failures told) against a scripted session; the commands
// that open them, with their local reports under Ctrl.
#include "reports/WebReports.h"

#include "platform/qt/ScriptedKeyState.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "reports/AreaReport.h"
#include "reports/ExternalServerReport.h"
#include "reports/GuestReport.h"
#include "reports/IncomeSummary.h"
#include "reports/ReportContext.h"
#include "reports/VehicleStatistics.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/reports/SlotWatchingMessageBox.h"
#include "tests/views/support/FakeSqlSession.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(WebReportsTest, Address) {
    const WebReportServer server{"http", "korvanta.example", 80};
    // Only lang_hun maps to HU-hu; every other name shown, lang_hungarian included, gives EN-en. A
    // type of -1 leaves reportType out, while 0 keeps it. The extra text follows after one '&', so
    // an extra that starts with '&' doubles it.
    const struct {
        const char* loginId;
        const char* language;
        int type;
        const char* extra;
        const char* address;
    } cases[] = {
        {"0123abcd", "lang_hun", 1, "",
         "http://korvanta.example:80/reports/index.php?gui=1&loginId=0123abcd&language=HU-hu&reportType=1"},
        {"0123abcd", "lang_eng", -1, "",
         "http://korvanta.example:80/reports/index.php?gui=1&loginId=0123abcd&language=EN-en"},
        {"0123abcd", "lang_hungarian", 0, "",
         "http://korvanta.example:80/reports/index.php?gui=1&loginId=0123abcd&language=EN-en&reportType=0"},
        // The e-mail variant outside the events view: its extra query starts with "&".
        {"0123abcd", "lang_hun", 1, "&sendMail=1",
         "http://korvanta.example:80/reports/"
         "index.php?gui=1&loginId=0123abcd&language=HU-hu&reportType=1&&sendMail=1"},
        {"0123abcd", "lang_hun", 2, "time_from=2024-05-06+00:00:00&time_to=2024-05-06+23:59:59",
         "http://korvanta.example:80/reports/"
         "index.php?gui=1&loginId=0123abcd&language=HU-hu&reportType=2&time_from="
         "2024-05-06+00:00:00&time_to=2024-05-06+23:59:59"},
        // A login id is percent-encoded: it cannot add parameters of its own.
        {"a b&reportType=9#", "lang_hun", 1, "",
         "http://korvanta.example:80/reports/"
         "index.php?gui=1&loginId=a%20b%26reportType%3D9%23&language=HU-hu&"
         "reportType=1"},
    };
    // In the last case a space becomes %20, '&' becomes %26, '=' becomes %3D and '#' becomes %23,
    // so the id stays a single parameter value.
    for (const auto& c : cases)
        EXPECT_EQ(WebReportAddress(server, c.loginId, c.language, c.type, c.extra), c.address) << c.address;
}

TEST(WebReportsTest, TimeRangeOnlyFromTheEventsView) {
    FakeSqlSession slot;
    ReportTestContext test(slot, slot);
    ReportContext& context = test.Context();
    context.period.from = ReportTestDate(2024, 5, 6);
    context.period.to = ReportTestDate(2024, 5, 6);
    context.period.to.wHour = 23;
    context.period.to.wMinute = 59;
    context.period.to.wSecond = 59;
    // Outside the events view no range is passed, even though a period is set.
    EXPECT_EQ(GetReportTimeRangeQuery(context), "");
    context.eventsViewActive = true;
    // The space between date and time becomes '+'. The start of the day, 00:00:00, comes from
    // ReportTestDate, and the end's 23:59:59 comes from the fields set above.
    EXPECT_EQ(GetReportTimeRangeQuery(context), "time_from=2024-05-06+00:00:00&time_to=2024-05-06+23:59:59");
}

class OpenWebReportTest : public testing::Test {
protected:
    OpenWebReportTest() {
        ReportContext& context = m_test.Context();
        // A login name with an apostrophe checks that it is escaped as O\'Brien in both
        // statements.
        context.user.loginName = "O'Brien";
        context.user.languageTableName = "lang_hun";
        context.web = {"https", "szerver", 8443};
        // Any statement containing SRVHashLoginId is answered with this id.
        m_slot.AnswerRows("SRVHashLoginId", {{"9f86d081884c7d659a2feaa0c55ad015"}});
    }

    FakeSqlSession m_slot;
    // Members initialize in declaration order, so m_slot must stay above m_test, which is built
    // from it.
    ReportTestContext m_test{m_slot, m_slot};
    // No modifiers are held until a test sets them.
    plat::ScriptedKeyState m_keys;
};

TEST_F(OpenWebReportTest, StoresAFreshLoginIdAndOpensTheAddress) {
    // Ctrl is not held, so kWithCtrl does not stop the call. It asks the server for a fresh id,
    // stores that id on the installer's row, and then opens the address built from it.
    EXPECT_TRUE(OpenWebReport(m_test.Context(), kWebReportIncomes, "", OwnReport::kWithCtrl));
    EXPECT_EQ(m_slot.Statements(),
              (std::vector<std::string>{
                  "SELECT SRVHashLoginId('O\\'Brien')",
                  "UPDATE `installers` SET `loginId`='9f86d081884c7d659a2feaa0c55ad015' WHERE "
                  "`name`='O\\'Brien'"}));
    EXPECT_EQ(m_test.OpenedAddresses(),
              std::vector<std::string>{
                  "https://szerver:8443/reports/index.php?gui=1&loginId=9f86d081884c7d659a2feaa0c55ad015"
                  "&language=HU-hu&reportType=1"});
    EXPECT_TRUE(m_test.Messages().empty());
    // The slot is closed again once both statements have run.
    EXPECT_FALSE(m_slot.IsOpen());
}

TEST_F(OpenWebReportTest, CtrlHeldDoesNothing) {
    m_keys.SetModifiers(Qt::ControlModifier);
    // With Ctrl held and kWithCtrl given, the call returns false before opening any session, which
    // leaves the caller to make its own report.
    EXPECT_FALSE(OpenWebReport(m_test.Context(), kWebReportAreaSummary, "", OwnReport::kWithCtrl));
    EXPECT_EQ(m_slot.OpenCount(), 0);
    EXPECT_TRUE(m_test.OpenedAddresses().empty());
    EXPECT_TRUE(m_test.Messages().empty());
}

// Each command opens its own type of web report; with Ctrl held the guest report and the incomes make
// their local report instead, and the bonus parking report, which has none, does nothing.
TEST_F(OpenWebReportTest, CommandsOpenTheirTypeOrTheirLocalReportWithCtrl) {
    // This is one incomes list row in the events view's column layout, with a payment of 2200. The
    // incomes lambda captures it by reference and uses it only inside this test.
    const std::vector<std::vector<std::string>> listRows = {{"", "2024-03-02 10:00:00", "Pénztár",
                                                             "[067] Fizetés", "Fizetve: 2200;", "<n/a>", "",
                                                             "", "", "", "Uszoda"}};
    const struct {
        const char* what;
        std::function<void(ReportContext&)> run;
        const char* type;
        const char* localReport;
    } commands[] = {
        {"guest report", [](ReportContext& c) { RunGuestReportCommand(c, nullptr); }, "&reportType=8",
         "KorvantaGuestReport_2024-03-01_00_00_00_-_2024-03-31_00_00_00.csv"},
        {"bonus parking", RunBonusParkingCommand, "&reportType=2", nullptr},
        {"incomes", [&](ReportContext& c) { RunIncomesCommand(c, nullptr, listRows); }, "&reportType=1",
         "KorvantaIncomes.htm"},
    };
    // Each command gets a fresh session, context and key state, so the counts of addresses, paths
    // and statements start from zero.
    for (const auto& command : commands) {
        FakeSqlSession slot;
        slot.AnswerRows("SRVHashLoginId", {{"abc"}});
        ReportTestContext test(slot, slot);
        test.Context().eventsViewActive = true;
        plat::ScriptedKeyState keys;
        command.run(test.Context());
        ASSERT_EQ(test.OpenedAddresses().size(), 1u) << command.what;
        EXPECT_NE(test.OpenedAddresses()[0].find(command.type), std::string::npos)
            << test.OpenedAddresses()[0];
        EXPECT_TRUE(test.OpenedPaths().empty()) << command.what;

        keys.SetModifiers(Qt::ControlModifier);
        // The statements are counted before the Ctrl run so the test can show that bonus parking
        // sends none.
        const std::size_t statements = slot.Statements().size();
        command.run(test.Context());
        // The Ctrl run opens no second address.
        EXPECT_EQ(test.OpenedAddresses().size(), 1u) << command.what;
        if (command.localReport == nullptr) {
            EXPECT_TRUE(test.OpenedPaths().empty()) << command.what;
            EXPECT_EQ(slot.Statements().size(), statements) << command.what;
            continue;
        }
        ASSERT_EQ(test.OpenedPaths().size(), 1u) << command.what;
        // The guest report's file name carries the context's period, with the spaces and ':'
        // replaced by '_'.
        EXPECT_EQ(std::filesystem::path(test.OpenedPaths()[0]).filename(), command.localReport);
    }
}

// A desktop that opens no browser: the operator is told that the page could not be opened and, for
// the commands that have a report of their own, that Ctrl makes it; nothing of their own is made. The
// box waits for the operator only after the slot that asked the server for the login id is closed.
TEST_F(OpenWebReportTest, APageTheDesktopCannotOpenIsTold) {
    const std::string withoutOwn = "A webes riportot nem sikerült megnyitni böngészőben.";
    const std::string withOwn =
        withoutOwn +
        "\n\nA program saját riportjához válassza újra a menüpontot a Ctrl billentyűt nyomva tartva.";
    const struct {
        const char* what;
        std::function<void(ReportContext&)> run;
        const std::string& message;
    } commands[] = {
        {"guest report", [](ReportContext& c) { RunGuestReportCommand(c, nullptr); }, withOwn},
        {"vehicle statistics", [](ReportContext& c) { RunVehicleStatisticsCommand(c, nullptr); }, withOwn},
        {"area report", RunAreaReportCommand, withOwn},
        {"external servers", [](ReportContext& c) { RunExternalServerReportCommand(c, nullptr); }, withOwn},
        {"incomes", [](ReportContext& c) { RunIncomesCommand(c, nullptr, {}); }, withOwn},
        {"bonus parking", RunBonusParkingCommand, withoutOwn},
    };
    for (const auto& command : commands) {
        FakeSqlSession slot;
        slot.AnswerRows("SRVHashLoginId", {{"abc"}});
        ReportTestContext test(slot, slot);
        test.Context().eventsViewActive = true;
        // The opener reports failure for every address, so each command still tries to open
        // exactly one address.
        test.SetOpenerSucceeds(false);
        // The box records whether the slot was still open at the moment it came up.
        const SlotWatchingMessageBox box({&slot});
        command.run(test.Context());
        EXPECT_EQ(test.OpenedAddresses().size(), 1u) << command.what;
        ASSERT_EQ(box.Boxes().size(), 1u) << command.what;
        EXPECT_EQ(box.Boxes()[0].request.text, command.message) << command.what;
        EXPECT_EQ(box.Boxes()[0].request.icon, plat::MessageIcon::Warning) << command.what;
        EXPECT_FALSE(box.Boxes()[0].slotHeld) << command.what;
        // The failure is told only in the box and is not added to the message list.
        EXPECT_TRUE(test.Messages().empty()) << command.what;
        EXPECT_TRUE(test.Files().empty()) << command.what;
        EXPECT_TRUE(test.OpenedPaths().empty()) << command.what;
        EXPECT_FALSE(slot.IsOpen()) << command.what;
    }
}

// The incomes page of the rows the events view shows, once per payment row, with its sum.
TEST(IncomeSummaryRunTest, PageOfTheListRowsInTheEventsViewOnly) {
    FakeSqlSession slot;
    ReportTestContext test(slot, slot);
    const plat::ScriptedMessageBox box;
    const std::vector<std::vector<std::string>> rows = {
        {"", "2024-03-02 10:00:00", "Pénztár", "[067] Fizetés", "Fizetve: 2200; Ügyintéző: a;", "<n/a>"},
        {"", "2024-03-02 11:00:00", "Pénztár", "[067] Fizetés", "Fizetve: 1680; Visszajáró: 0;", "<n/a>"},
        {"", "2024-03-02 12:00:00", "Főbejárat", "[005] Belépés", "", "Kiss Anna"}};
    // With the events view off, only the box is shown and no file is written.
    WriteIncomeSummaryWith(test.Context(), nullptr, rows);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].text, "A funkció kizárólag eseménynapló nézetben használható.");
    EXPECT_TRUE(test.OpenedPaths().empty());

    test.Context().eventsViewActive = true;
    WriteIncomeSummaryWith(test.Context(), nullptr, rows);
    // With the view on, the page is written to one fixed file in the temporary folder.
    ASSERT_EQ(test.OpenedPaths(), std::vector<std::string>{test.TemporaryFile("KorvantaIncomes.htm")});
    const std::string page = ReadReportText(test.OpenedPaths()[0]);
    // The two payment rows sum to 2200 + 1680 = 3880 over 2 items. The entrance row has no Fizetve
    // amount, and its door name never reaches the page.
    EXPECT_NE(
        page.find("<td colspan=2><b>Összesen</b></td><td align=right>2 db</td><td align=right>3880</td>"),
        std::string::npos)
        << page;
    EXPECT_EQ(page.find("Főbejárat"), std::string::npos) << page;
}

// Whatever fails is told, nothing opens, and the result stays true: no caller falls back to a report
// of its own because the server could not be asked.
TEST_F(OpenWebReportTest, FailuresAreToldAndStillTrue) {
    // Each case gives how the session opens, which statement fails to run, whose result fails to
    // read, whether the id query returns no row, and the single message expected.
    const struct {
        ISqlSession::OpenResult open;
        const char* failing;
        const char* failingResult;
        bool noRow;
        const char* message;
    } cases[] = {
        {ISqlSession::OpenResult::kNoConnection, nullptr, nullptr, false,
         "error: Nem sikerült kapcsolódni a szerverhez!"},
        {ISqlSession::OpenResult::kNoSlot, nullptr, nullptr, false, "error: Nem nyitható meg az adatbázis!"},
        {ISqlSession::OpenResult::kOpen, "SRVHashLoginId", nullptr, false,
         "error: Nem sikerült az SQL parancs végrehajtása!"},
        {ISqlSession::OpenResult::kOpen, nullptr, "SRVHashLoginId", false,
         "error: Nem sikerült az SQL lekérdezés!"},
        {ISqlSession::OpenResult::kOpen, nullptr, nullptr, true, "error: Nem sikerült az SQL lekérdezés!"},
        {ISqlSession::OpenResult::kOpen, "UPDATE", nullptr, false,
         "error: Nem sikerült az SQL parancs végrehajtása!"},
    };
    // Each case starts from a fresh session, so a failure scripted for one case cannot reach the
    // next.
    for (const auto& c : cases) {
        FakeSqlSession slot;
        slot.ScriptOpens({c.open});
        if (!c.noRow)
            slot.AnswerRows("SRVHashLoginId", {{"9f86d081884c7d659a2feaa0c55ad015"}});
        if (c.failing != nullptr)
            slot.FailWhenContains(c.failing);
        if (c.failingResult != nullptr)
            slot.FailResultWhenContains(c.failingResult);
        ReportTestContext test(slot, slot);
        test.Context().user.loginName = "admin";
        // The call runs with kNone and no Ctrl, so it always asks the server, and each failure
        // below still yields true.
        EXPECT_TRUE(OpenWebReport(test.Context(), kWebReportBonusParking, "", OwnReport::kNone)) << c.message;
        EXPECT_EQ(test.Messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(test.OpenedAddresses().empty()) << c.message;
        // Whichever step fails, the slot is left closed.
        EXPECT_FALSE(slot.IsOpen());
    }
}

} // namespace

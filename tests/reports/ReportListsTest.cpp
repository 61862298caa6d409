// The HTML lists of fixed names: the users-inside grouping with equal names, guests shown by their
// guest rows, the restrictions, the workers' last access, the parking ticket numbers and their
// payments, the external servers, and what each run writes, tells and opens.
#include "common/CLanguageTable.h"
#include "platform/qt/ScriptedKeyState.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "reports/ExternalServerReport.h"
#include "reports/ParkingTicketLists.h"
#include "reports/ReportListParts.h"
#include "reports/ReportRestrictions.h"
#include "reports/UsersInsideReport.h"
#include "reports/WorkersLastAccess.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/reports/SlotWatchingMessageBox.h"
#include "tests/views/support/FakeSqlSession.h"

#include <gtest/gtest.h>

namespace {

// Given in SYSTEMTIME field order, so the 5 is the weekday and the 12 is the day: every page below
// prints this moment as 2024.03.12. 08:05:09.
const SYSTEMTIME kNow = {2024, 3, 5, 12, 8, 5, 9, 0};

// Every person gets the name "P<id>", the same third and fourth fields, no guest flag and an empty
// note. Only the firm and department vary, and they drive the grouping under test.
InsidePerson Person(std::uint32_t id, std::uint32_t firm, const char* firmName, std::uint32_t department,
                    const char* departmentName) {
    return {id, "P" + std::to_string(id), 1, "Bent", department, departmentName, firm, firmName, false, ""};
}

// The page between its head and its closing rule, a line each: F<firm>, D<department>, H (column
// header), P<person>, the totals as d<n>, f<n> or d<n>f<n>.
std::string Shape(const std::string& html) {
    // Built as one token per row, each followed by a space, so an empty page gives "" and any
    // other shape ends in a space.
    std::string shape;
    // Starts at the table, so nothing in the head can be counted as a row.
    std::size_t at = html.find("<table>");
    // Rows from the closing rule onward, such as the footer, are not counted.
    const std::size_t end = html.find("<tr><td colspan=5 class=title><hr>");
    // Each pass finds the next "<tr>" and classifies its row, up to the closing rule. The ids are
    // zero-padded to ten digits, so "[" + 10 is the last digit ("[0000000003]" gives "3"). Only
    // single-digit ids can be told apart this way.
    while ((at = html.find("<tr>", at)) != std::string::npos && at < end) {
        const std::string row = html.substr(at, html.find("</tr>", at) - at);
        if (row.find("firm_title") != std::string::npos)
            shape += "F" + row.substr(row.find("[") + 10, 1) + " ";
        else if (row.find("class=title") != std::string::npos)
            shape += "D" + row.substr(row.find("[") + 10, 1) + " ";
        else if (row.find("[ID] Felhasználó") != std::string::npos)
            shape += "H ";
        else if (row.find("Összesen") != std::string::npos) {
            // A totals row may hold two counts. One with "cégtől" after it and no
            // "állománycsoportból" after it is the firm total. A row with a department count and
            // then a firm count of 2 becomes "d1f2".
            for (std::size_t n = row.find("count>"); n != std::string::npos; n = row.find("count>", n + 1)) {
                const bool firm = row.find("cégtől", n) != std::string::npos &&
                                  row.find("állománycsoportból", n) == std::string::npos;
                // n + 6 skips "count>", and the number runs up to the next tag.
                shape += (firm ? "f" : "d") + row.substr(n + 6, row.find("<", n) - n - 6);
            }
            shape += " ";
        } else
            shape += "P" + row.substr(row.find("[") + 10, 1) + " ";
        // Steps past the "<tr>" just handled so that the next find moves on.
        ++at;
    }
    return shape;
}

TEST(UsersInsidePageTest, GroupsTitlesAndTotals) {
    // From the cases: a firm with several departments gets a total after each one. Its last
    // department's total shares a row with the firm total. A firm total appears only when more
    // than one firm is listed. One firm with one department gets no totals at all.
    const struct {
        const char* what;
        std::vector<InsidePerson> persons;
        const char* shape;
    } cases[] = {
        {"nobody inside", {}, ""},
        {"one firm, one department",
         {Person(1, 1, "A", 1, "X"), Person(2, 1, "A", 1, "X")},
         "F1 D1 H P1 P2 "},
        {"one firm, two departments",
         {Person(1, 1, "A", 1, "X"), Person(2, 1, "A", 2, "Y"), Person(3, 1, "A", 2, "Y")},
         "F1 D1 H P1 d1 D2 H P2 P3 d2 "},
        {"two firms, the first with one department",
         {Person(1, 1, "A", 1, "X"), Person(2, 2, "B", 1, "X"), Person(3, 2, "B", 2, "Y")},
         "F1 D1 H P1 f1 F2 D1 H P2 d1 D2 H P3 d1f2 "},
        {"two firms, the first with two departments",
         {Person(1, 1, "A", 1, "X"), Person(2, 1, "A", 2, "Y"), Person(3, 2, "B", 1, "X")},
         "F1 D1 H P1 d1 D2 H P2 d1f2 F2 D1 H P3 f1 "},
        {"two firms of the same name, in id order, never interleave",
         {Person(1, 3, "Azonos", 0, ""), Person(2, 4, "Azonos", 0, ""), Person(3, 4, "Azonos", 0, "")},
         "F3 D0 H P1 f1 F4 D0 H P2 P3 f2 "},
    };
    for (const auto& c : cases) {
        // Takes the title and the query time shown in the head.
        UsersInsidePage page("Bentlévő felhasználók listája", kNow);
        for (const InsidePerson& person : c.persons)
            page.Add(person);
        // Nine active users and the operator's name go only into the footer.
        const std::string html = page.Finish(9, "Kiss Éva");
        EXPECT_EQ(Shape(html), c.shape) << c.what << "\n" << html;
        // The footer count is the number of persons added, zero included.
        EXPECT_NE(
            html.find(
                "<tr><td colspan=5 class=title><hr></td></tr>\n</table>\n<br><b class=count>" +
                std::to_string(c.persons.size()) +
                "</b> bentlévő a(z) 9 aktív felhasználóból, a lekérdezést végző szoftverfelhasználó (Kiss "
                "Éva) állománycsoport-jogosultsága szerint.</center>\n</body>\n</html>\n"),
            std::string::npos)
            << c.what;
    }
}

TEST(UsersInsidePageTest, HeadAndEscapedRows) {
    UsersInsidePage page("Tűzvédelmi benntartózkodási lista", kNow);
    // The guest flag is set, so "(Vendég)" is appended to the name in bold, as markup that is not
    // escaped.
    page.Add({7, "<b>'&", 2, "Ud<var>", 3, "D&", 4, "F<", true, "megj. <i>"});
    const std::string html = page.Finish(1, "O'Brien <admin>");
    // The whole head is fixed text: a windows-1250 meta line, the title twice, and the query time
    // in dotted form.
    EXPECT_EQ(
        html.substr(0, html.find("<tr>")),
        "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n"
        "<title>Tűzvédelmi benntartózkodási lista</title>\n<style>\nbody { font-family: Tahoma, Arial; "
        "font-size: 12pt; }\ntd { padding-left: 8px; padding-right: 8px; font-family: Tahoma, Arial; "
        "font-size: 12pt; }\n.title { padding: 0px; text-align: center; font-size: 16pt; font-weight: bold; "
        "}\n.firm_title { padding: 0px 0px, 0px 8px; text-align: left; font-size: 24pt; font-weight: bold; "
        "}\n.count { font-size: 16pt; font-weight: bold; }\n</style></head>\n<body>\n<center>\n<b "
        "class=title>Tűzvédelmi benntartózkodási lista</b><br><br>\nLekérdezés időpontja: 2024.03.12. "
        "08:05:09<br><br>\n<table>");
    // Every text field is HTML-escaped, but an apostrophe stays as written. Each id is padded to
    // ten digits.
    EXPECT_NE(html.find("<tr><td>[0000000007] &lt;b&gt;'&amp; <b>(Vendég)</b></td><td>[0000000002] "
                        "Ud&lt;var&gt;</td><td>[0000000003] D&amp;</td><td>[0000000004] F&lt;</td><td>megj. "
                        "&lt;i&gt;</td></tr>\n"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("(O'Brien &lt;admin&gt;)"), std::string::npos) << "HTML-escaped, not SQL-escaped";
}

TEST(UsersInsideReportTest, GuestsShowTheirGuestRows) {
    // The ninth column is the guest flag. A guest takes its name and note from the tenth and
    // eleventh columns, so "Kártya 5" and "u" are not used.
    const ResultRow guest(
        {"5", "Kártya 5", "1", "Bent", "0", "-", "0", "-", "1", "Vendég Vilma", "VIP", "u"});
    // A worker's note comes from the last column. The name is the same in the second and tenth
    // columns, so either column would pass here.
    const ResultRow worker(
        {"6", "Nagy Ádám", "1", "Bent", "0", "-", "0", "-", "0", "Nagy Ádám", "", "jegyzet"});
    EXPECT_EQ(InsidePersonOf(guest).name, "Vendég Vilma");
    EXPECT_EQ(InsidePersonOf(guest).note, "VIP");
    EXPECT_TRUE(InsidePersonOf(guest).guest);
    EXPECT_EQ(InsidePersonOf(worker).name, "Nagy Ádám");
    EXPECT_EQ(InsidePersonOf(worker).note, "jegyzet");
    EXPECT_FALSE(InsidePersonOf(worker).guest);
}

// Both forms keep to the workers the operator validates, and so does the count; a firm-bound operator
// still sees the people of other firms (an evacuation counts on the fire-alarm list).
TEST(UsersInsideReportTest, StatementsKeepToTheValidatedWorkersOnly) {
    FakeSqlSession slot;
    ReportTestContext test(slot, slot);
    ReportContext& context = test.Context();
    // Rights 0 leave the validator restriction on, and the 12 is the value passed to
    // SRVCheckValidatorLevelByUser. The 7 appears in neither statement.
    context.user = {0, 7, 12, "admin", "lang_hun", ""};
    // The apostrophe shows that the text used when a.name is NULL is backslash-escaped for SQL.
    test.Texts().Add("common_outside", "Kívül's");
    EXPECT_EQ(ActiveUsersCountStatement(context),
              "SELECT COUNT(*) FROM `users` u WHERE (u.accessMode>0 AND (u.accessMode=2 OR "
              "u.validTo>=NOW()))  AND (SRVCheckValidatorLevelByUser(12, u.id) > 0) ");
    // The true form adds the excludeFromFireService condition.
    const std::string fire = UsersInsideStatement(context, true);
    EXPECT_NE(fire.find("IFNULL(a.name, 'Kívül\\'s')"), std::string::npos) << fire;
    EXPECT_NE(
        fire.find(
            "WHERE u.stayInArea!='0' AND a.excludeFromFireService='0'  AND "
            "(SRVCheckValidatorLevelByUser(12, u.id) > 0)  ORDER BY f.name ASC, u.firm ASC, d.name ASC, "
            "u.department ASC, u.name ASC, u.id ASC"),
        std::string::npos)
        << fire;
    // No firm restriction appears, even though the operator has a nonzero value there.
    EXPECT_EQ(fire.find("u.firm = '"), std::string::npos) << fire;
    // With the no-department right, the plain form has no restriction at all: ORDER BY follows the
    // stay condition directly.
    context.user = {kNoDepartmentRestrictionRight, 0, 0, "admin", "lang_hun", ""};
    EXPECT_NE(UsersInsideStatement(context, false).find("WHERE u.stayInArea!='0' ORDER BY"),
              std::string::npos);
}

TEST(UsersInsideReportTest, RunWritesItsFormsFileAndNamesTheReader) {
    FakeSqlSession mainSlot;
    FakeSqlSession unused;
    // The count answer, 12, is the active-user number shown in the footer.
    mainSlot.AnswerRows("COUNT(*)", {{"12"}});
    mainSlot.AnswerRows("u.stayInArea",
                        {{"5", "Anna", "1", "Bent", "0", "-", "0", "-", "0", "Anna", "", ""}});
    ReportTestContext test(mainSlot, unused);
    test.Context().user.loginName = "admin";
    // The footer shows "(admin)", so this person name is not the one printed.
    test.Context().user.personName = "<n/a>";
    WriteUsersInsideReportWith(test.Context(), true);
    // The fire form runs first, so the two fixed file names are opened in that order.
    WriteUsersInsideReportWith(test.Context(), false);
    EXPECT_EQ(test.OpenedPaths(), (std::vector<std::string>{test.TemporaryFile("KorvantaUserListFire.htm"),
                                                            test.TemporaryFile("KorvantaUserList.htm")}));
    const std::string page = ReadReportText(test.OpenedPaths()[1]);
    EXPECT_NE(page.find("<b class=count>1</b> bentlévő a(z) 12 aktív felhasználóból, a lekérdezést végző "
                        "szoftverfelhasználó (admin)"),
              std::string::npos)
        << page;
    // The slot is closed once each run ends.
    EXPECT_FALSE(mainSlot.IsOpen());

    // Without the count the page still comes, with 0 active users; a failed list is told.
    mainSlot.FailWhenContains("COUNT(*)");
    WriteUsersInsideReportWith(test.Context(), false);
    // A failed count still gives a page with 0.
    EXPECT_NE(ReadReportText(test.OpenedPaths()[2]).find("a(z) 0 aktív"), std::string::npos);
    mainSlot.FailWhenContains("u.stayInArea");
    WriteUsersInsideReportWith(test.Context(), false);
    // A failed list opens nothing, so only the three earlier pages are counted.
    EXPECT_EQ(test.OpenedPaths().size(), 3u);
    // Only one message across both failures: the failed count is not told, the failed list is.
    EXPECT_EQ(test.Messages(), std::vector<std::string>{"error: Nem sikerült az SQL parancs végrehajtása!"});
}

TEST(WorkersLastAccessTest, PageMarksWhoWasNotInToday) {
    // The columns are id, name, last access, a day, department id and name, and firm id and name.
    const std::vector<ResultRow> workers = {
        ResultRow({"1", "Anna", "2024-03-12 07:55:00", "2024-03-12", "2", "Gyártás", "3", "Próba Kft."}),
        ResultRow({"2", "Béla <b>", "2024-03-11 16:00:00", "2024-03-12", "0", "<n/a>", "0", "<n/a>"}),
        ResultRow({"3", "Cili", "", "2024-03-12", "0", "<n/a>", "0", "<n/a>"}),
    };
    // A row is marked absent when its last access is not on 2024-03-12, the day in the fourth
    // column and in kNow. An empty access counts as absent.
    const std::string html = WorkersLastAccessPage(workers, kNow);
    EXPECT_EQ(
        html,
        "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n"
        "<title>Aktív dolgozók utolsó hozzáférései</title>\n<style>.absent td { background: #ffc0c0; "
        "}</style>\n</head>\n<body>\nLekérdezés időpontja: 2024.03.12. 08:05:09<br><br>\n<table "
        "cellspacing=0 cellpadding=0>\n\t<tr><td><b>[ID] Felhasználó</b></td><td width=16></td><td><b>Utolsó "
        "hozzéférés</b></td><td width=16></td><td><b>[ID] Állomány csoport</b></td><td "
        "width=16></td><td><b>[ID] Cég</b></td></tr>\n"
        "<tr class=working><td>[0000000001] Anna</td><td></td><td>2024-03-12 07:55:00</td><td></td>"
        "<td>[0000000002] Gyártás</td><td></td><td>[0000000003] Próba Kft.</td></tr>\n"
        "<tr class=absent><td>[0000000002] Béla &lt;b&gt;</td><td></td><td>2024-03-11 16:00:00</td><td></td>"
        "<td>[0000000000] &lt;n/a&gt;</td><td></td><td>[0000000000] &lt;n/a&gt;</td></tr>\n"
        "<tr class=absent><td>[0000000003] Cili</td><td></td><td></td><td></td>"
        "<td>[0000000000] &lt;n/a&gt;</td><td></td><td>[0000000000] &lt;n/a&gt;</td></tr>\n"
        "</table>\n</body>\n</html>\n");
}

TEST(WorkersLastAccessTest, AnAdministratorMaySwitchItOff) {
    const struct {
        FakeSqlSession::Rows setting;
        bool runs;
    } cases[] = {{{{"1"}}, false}, {{{"0"}}, true}, {{{""}}, true}, {{}, true}};
    for (const auto& c : cases) {
        FakeSqlSession mainSlot;
        FakeSqlSession unused;
        mainSlot.AnswerRows("disableReportOfWorkersLastAccess", c.setting);
        ReportTestContext test(mainSlot, unused);
        test.Texts().Add("message_functionDisabledByAnAdmin", "Letiltva.");
        const SlotWatchingMessageBox box({&mainSlot});
        // In each case, exactly one of two things happens: the report opens one file, or one box
        // shows the disabled text.
        WriteWorkersLastAccessWith(test.Context(), nullptr);
        EXPECT_EQ(test.OpenedPaths().size(), c.runs ? 1u : 0u);
        EXPECT_EQ(box.Boxes().size(), c.runs ? 0u : 1u);
        if (!c.runs) {
            EXPECT_EQ(box.Boxes()[0].request.text, "Letiltva.");
            EXPECT_FALSE(box.Boxes()[0].slotHeld) << "the slot that read the setting is closed first";
        }
        // The slot is closed whether the report ran or not.
        EXPECT_FALSE(mainSlot.IsOpen());
    }
}

TEST(ParkingTicketListsTest, TicketNumbersAndTheirPayments) {
    const struct {
        const char* note;
        const char* number;
    } cases[] = {
        {"Jegy száma: 1234567890; ideje: 1:20", "1234567890"},
        {"Jegy száma: 123; ideje: 0:10; ingyenes", "123"},
        {"Jegy száma: 12 ideje", "12"},
        // The whole number, as long as the column holds: a cut one would never find its payment.
        {"Jegy száma: 123456789012345; ideje: 3:00", "123456789012345"},
        {"Jegy száma: 12345678901234567890123456789012", "12345678901234567890123456789012"},
        {"Jegy száma: 12%_\\", "12%_\\"},
        {"Jegy szama: 77;", "77"},
        {"Jegy", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParkingTicketNumber(c.note), c.number) << c.note;

    // The latest event 23 at or before the exit time is the payment. The ';' after the number
    // keeps 123 from matching a note for 1234.
    EXPECT_EQ(
        ParkingPaymentStatement("2024-03-05 10:00:00", "123"),
        "SELECT `time`, `note` FROM `eventlist` WHERE `time`<='2024-03-05 10:00:00' AND `event`='23' AND "
        "`note` LIKE 'Jegy száma: 123;%' ORDER BY `time` DESC LIMIT 1");
    // The quote in the time becomes \'. In the number, % becomes \\% and _ becomes \\_: first
    // escaped for LIKE, then each backslash doubled for the string literal. A lone backslash
    // becomes four, and the quote becomes \'.
    EXPECT_NE(ParkingPaymentStatement("x'", "1%_\\'")
                  .find("`time`<='x\\'' AND `event`='23' AND `note` LIKE "
                        "'Jegy száma: 1\\\\%\\\\_\\\\\\\\\\';%'"),
              std::string::npos)
        << ParkingPaymentStatement("x'", "1%_\\'");
}

TEST(ParkingTicketListsTest, ExitStatementsUseTheTimesOfDay) {
    // SYSTEMTIME order again, so both ends fall on 2024-03-05: at 12:00 and at 18:30.
    ReportPeriod period{{2024, 3, 2, 5, 12, 0, 0, 0}, {2024, 3, 2, 5, 18, 30, 0, 0}};
    // The bounds keep the period's times of day rather than whole days. The false form lists free
    // exits, those whose note has "ingyenes".
    EXPECT_EQ(
        ParkingExitsStatement(period, false),
        "SELECT `time`, `note` FROM `eventlist` WHERE `time`>='2024-03-05 12:00:00' AND `time`<='2024-03-05 "
        "18:30:00' AND `event`='43' AND `note` LIKE '%ingyenes%' ORDER BY `time` ASC");
    // The true form lists paid exits: the ticket label and a time, and no "ingyenes".
    EXPECT_EQ(
        ParkingExitsStatement(period, true),
        "SELECT `time`, `note` FROM `eventlist` WHERE `time`>='2024-03-05 12:00:00' AND `time`<='2024-03-05 "
        "18:30:00' AND `event`='43' AND `note` LIKE '%Jegy száma%' AND `note` LIKE '%ideje%' AND `note` NOT "
        "LIKE '%ingyenes%' ORDER BY `time` ASC");
}

TEST(ParkingTicketListsTest, RunNeedsTheEventsViewAndFindsEachPayment) {
    FakeSqlSession mainSlot;
    FakeSqlSession paymentSlot;
    // Two exits, each with a payment lookup. Only ticket 123 has a payment answer.
    mainSlot.AnswerRows("`event`='43'", {{"2024-03-05 10:00:00", "Jegy száma: 123; ideje: 2:00"},
                                         {"2024-03-05 11:00:00", "Jegy száma: 999; ideje: <3:00>"}});
    paymentSlot.AnswerRows("'Jegy száma: 123;%'",
                           {{"2024-03-05 09:58:00", "Jegy száma: 123; Fizetve: 500 & 0"}});
    ReportTestContext test(mainSlot, paymentSlot);
    const plat::ScriptedMessageBox box;
    // The events view is not active, so the run is refused with a box and never opens the main
    // slot.
    WriteParkingTicketListWith(test.Context(), nullptr, true);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].text, "A funkció kizárólag eseménynapló nézetben használható.");
    EXPECT_EQ(mainSlot.OpenCount(), 0);

    test.Context().eventsViewActive = true;
    WriteParkingTicketListWith(test.Context(), nullptr, true);
    ASSERT_EQ(test.OpenedPaths().size(), 1u);
    const std::string page = ReadReportText(test.OpenedPaths()[0]);
    // Ticket 999 finds no payment, so its cell is empty. Notes from both slots are HTML-escaped.
    EXPECT_NE(
        page.find("\t<tr><td><b>Távozás időpontja</b></td><td width=16></td><td><b>Megjegyzés</b></td><td><b>"
                  "Befizetés</b></td></tr>\n<tr><td>2024-03-05 10:00:00</td><td></td><td>Jegy száma: 123; "
                  "ideje: 2:00</td><td>Jegy száma: 123; Fizetve: 500 &amp; 0</td></tr>\n<tr><td>2024-03-05 "
                  "11:00:00</td><td></td><td>Jegy száma: 999; ideje: &lt;3:00&gt;</td><td></td></tr>\n"
                  "</table>\n</body>\n</html>\n"),
        std::string::npos)
        << page;
    // The header prints the context's period as dates only.
    EXPECT_NE(page.find("Lekérdezett időszak: 2024.03.01. - 2024.03.31.<br><br>\n"), std::string::npos);
    // One payment statement goes out per exit, including the one that found nothing.
    EXPECT_EQ(paymentSlot.Statements().size(), 2u);
    EXPECT_FALSE(mainSlot.IsOpen());
    EXPECT_FALSE(paymentSlot.IsOpen());
}

TEST(ExternalServerReportTest, AccountsCountsAndLastAccesses) {
    FakeSqlSession mainSlot;
    FakeSqlSession workerSlot;
    // Three accounts are listed. "néma" gets no last-access answer and is left off the page.
    mainSlot.AnswerRows("FROM `installers`", {{"kapu", "kapu - <Fő>"}, {"néma", "néma"}, {"régi", "régi"}});
    workerSlot.AnswerRows("`server`='kapu' AND `event` IN", {{"2024-03-30 10:00:00"}});
    workerSlot.AnswerRows("COUNT(*) FROM `eventlist` WHERE `server`='kapu'", {{"42"}});
    workerSlot.AnswerRows("`server`='régi' AND `event` IN", {{"2023-01-01 00:00:00"}});
    workerSlot.AnswerRows("COUNT(*) FROM `eventlist` WHERE `server`='régi'", {{"0"}});
    ReportTestContext test(mainSlot, workerSlot);
    test.Context().eventsViewActive = true;
    const plat::ScriptedKeyState keys;
    WriteExternalServerReportWith(test.Context(), nullptr);
    ASSERT_EQ(test.OpenedPaths().size(), 1u);
    const std::string page = ReadReportText(test.OpenedPaths()[0]);
    // The period is printed here with times of day. "régi" has no accesses and a last access
    // before the period, and its row is shaded.
    EXPECT_NE(
        page.find(
            "Lekérdezett időszak: 2024.03.01. 00:00:00 - 2024.03.31. 00:00:00<br><br>\n<table>\n<tr "
            "bgcolor=#d0d0d0><td><b>Szerver</b></td><td align=right><b>Hozzáférések száma</b></td><td><b>"
            "Utolsó hozzáférés</b></td></tr>\n<tr><td>kapu - &lt;Fő&gt;</td><td align=right>42</td><td>"
            "2024-03-30 10:00:00</td></tr>\n<tr bgcolor=#ff8080><td>régi</td><td "
            "align=right>0</td><td>2023-01-01 00:00:00</td></tr>\n</table>\n</body>\n</html>\n"),
        std::string::npos)
        << page;
    EXPECT_NE(
        page.find("<title>Kimutatás külső szerverek aktivitásáról</title>\n<style>\ntable { border-collapse: "
                  "collapse; }\ntd { padding: 0 8 0 8; }\n</style>\n</head>\n<body>\n"),
        std::string::npos);

    // A last-access statement that cannot be sent is told, and the account is left out.
    workerSlot.FailWhenContains("`server`='kapu'");
    // The failing statement is on the worker slot, so the main list still comes and the report
    // still opens a second page.
    WriteExternalServerReportWith(test.Context(), nullptr);
    EXPECT_EQ(test.Messages(), std::vector<std::string>{"error: Nem sikerült az SQL parancs végrehajtása!"});
    // The second page leaves "kapu" out, while the single message tells of the failure.
    EXPECT_EQ(ReadReportText(test.OpenedPaths()[1]).find("kapu"), std::string::npos);
}

TEST(ExternalServerReportTest, WithoutCtrlOnlyTheWebReportOpens) {
    FakeSqlSession mainSlot;
    FakeSqlSession workerSlot;
    mainSlot.AnswerRows("SRVHashLoginId", {{"abc"}});
    ReportTestContext test(mainSlot, workerSlot);
    const plat::ScriptedKeyState keys;
    const plat::ScriptedMessageBox box;
    // The events view was never made active, and still no box is shown: the web report does not
    // check the view.
    RunExternalServerReportCommand(test.Context(), nullptr);
    ASSERT_EQ(test.OpenedAddresses().size(), 1u);
    // One address is opened, and it carries report type 11.
    EXPECT_NE(test.OpenedAddresses()[0].find("&reportType=11"), std::string::npos);
    EXPECT_TRUE(box.Shown().empty()) << "no view check before the web report";
    // No local file is written or opened on this path.
    EXPECT_TRUE(test.OpenedPaths().empty());
}

} // namespace

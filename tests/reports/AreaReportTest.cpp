// The area report: the stay engine over entries and exits within a day, across midnight, with missing
// exits and repeated entries; a user's page and the index with data that is not HTML; the run's files,
// statements and the web report it offers first.
#include "reports/AreaReport.h"

#include "common/CLanguageTable.h"
#include "platform/qt/ScriptedKeyState.h"
#include "reports/ReportRestrictions.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/reports/SlotWatchingMessageBox.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/views/support/FakeSqlSession.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Seconds in an hour; the cases give times of day as multiples of it, so 16 * kHour + 1800 is
// 16:30.
constexpr std::uint32_t kHour = 3600;
// Two areas in this order; each AreaDay's areas and the period's stays follow it, so area 3 is
// printed first and area 5 second.
const std::vector<ReportArea> kAreas = {{3, "Iroda"}, {5, "Raktár"}};

// The second field is false here; the page test sets it true for its Saturday and Sunday, and
// those rows are drawn on the grey background.
AreaEvent Event(const char* date, std::uint32_t seconds, std::uint32_t from, std::uint32_t to) {
    return {date, false, seconds, from, to};
}

// A day's stays as "seconds/marks" per area, then the sum: "3:30600/0 5:0/0 =30600".
std::string DayText(const AreaDay& day) {
    std::string text = day.date + ":";
    for (std::size_t a = 0; a < day.areas.size(); ++a)
        text += " " + std::to_string(day.areas[a].seconds) + "/" + std::to_string(day.areas[a].marks);
    return text + " =" + std::to_string(day.total);
}

std::vector<std::string> DayTexts(const AreaStays& stays) {
    std::vector<std::string> texts;
    for (const AreaDay& day : stays.days)
        texts.push_back(DayText(day));
    return texts;
}

// Each case gives its events in time order, the expected day lines in DayText's form, and the
// period's stays per area as {seconds, marks}.
TEST(AreaStaysTest, StaysAndMarks) {
    const struct {
        const char* what;
        std::vector<AreaEvent> events;
        std::vector<std::string> days;
        std::vector<AreaStay> period;
    } cases[] = {
        {"a day in area 3",
         {Event("2024-03-04", 8 * kHour, 0, 3), Event("2024-03-04", 16 * kHour + 1800, 3, 0)},
         {"2024-03-04: 30600/0 0/0 =30600"},
         {{30600, 0}, {0, 0}}},
        {"in on Monday evening, out on Tuesday morning: marked on both days, counted on neither",
         {Event("2024-03-04", 20 * kHour, 0, 3), Event("2024-03-05", 6 * kHour, 3, 0)},
         {"2024-03-04: 0/2 0/0 =0", "2024-03-05: 0/1 0/0 =0"},
         {{0, kAreaNotArrived | kAreaNotLeft}, {0, 0}}},
        {"leaving area 5 while last seen entering area 3",
         {Event("2024-03-04", 8 * kHour, 0, 3), Event("2024-03-04", 9 * kHour, 5, 0)},
         {"2024-03-04: 0/2 0/1 =0"},
         {{0, kAreaNotLeft}, {0, kAreaNotArrived}}},
        {"an exit missing: still inside at the day's end",
         {Event("2024-03-04", 8 * kHour, 0, 3)},
         {"2024-03-04: 0/2 0/0 =0"},
         {{0, kAreaNotLeft}, {0, 0}}},
        {"an entry repeated splits the stay without losing any",
         {Event("2024-03-04", 8 * kHour, 0, 3), Event("2024-03-04", 10 * kHour, 3, 3),
          Event("2024-03-04", 12 * kHour, 3, 0)},
         {"2024-03-04: 14400/0 0/0 =14400"},
         {{14400, 0}, {0, 0}}},
        {"from area 3 into area 5 and out again, then a second day",
         {Event("2024-03-04", 8 * kHour, 0, 3), Event("2024-03-04", 9 * kHour, 3, 5),
          Event("2024-03-04", 9 * kHour + 90, 5, 0), Event("2024-03-05", 8 * kHour, 0, 5),
          Event("2024-03-05", 8 * kHour + 60, 5, 0)},
         {"2024-03-04: 3600/0 90/0 =3690", "2024-03-05: 0/0 60/0 =60"},
         {{3600, 0}, {150, 0}}},
        {"an entry from outside counts nothing and marks nothing",
         {Event("2024-03-04", 8 * kHour, 0, 0)},
         {"2024-03-04: 0/0 0/0 =0"},
         {{0, 0}, {0, 0}}},
        {"no events", {}, {}, {{0, 0}, {0, 0}}},
    };
    // Traced: the first case runs from 8:00 to 16:30, 8.5 hours or 30600 s; the repeated entry
    // splits 8:00 to 12:00 into two 7200 s stays that add up to 14400; in the two-day case area 5
    // holds 90 s on the first day and 60 s on the second, 150 s for the period. Day marks print 2
    // where the period has kAreaNotLeft and 1 where it has kAreaNotArrived.
    for (const auto& c : cases) {
        const AreaStays stays = ComputeAreaStays(kAreas, c.events);
        EXPECT_EQ(DayTexts(stays), c.days) << c.what;
        EXPECT_EQ(stays.period, c.period) << c.what;
        // The run's total must equal the sum of the day totals, which is 0 when there are no
        // events.
        std::uint32_t total = 0;
        for (const AreaDay& day : stays.days)
            total += day.total;
        EXPECT_EQ(stays.total, total) << c.what;
    }
    // With no areas the period has no entries, even though the event names area 3.
    EXPECT_TRUE(ComputeAreaStays({}, {Event("2024-03-04", 8 * kHour, 0, 3)}).period.empty());
}

TEST(AreaReportTest, PageEscapesDataAndShowsMarksWithTheirLegend) {
    CLanguageTable texts;
    texts.Add("report_5_date", "Dátum");
    texts.Add("report_5_costCenter", "Költséghely");
    // The name and the cost center hold <, > and &; the page must escape these while the
    // apostrophe stays as written.
    const AreaReportUser user{7, "<b>O'Neil & Co</b>", "K&1"};
    // Both days are flagged as weekend days. The entry on the 9th has no exit, so that day is
    // marked not left (*T), and the exit on the 10th has no entry, so it is marked not arrived
    // (*É); the period row carries both marks, *É first.
    AreaStays stays = ComputeAreaStays(
        {{3, "Iroda <1>"}}, {{"2024-03-09", true, 8 * kHour, 0, 3}, {"2024-03-10", true, 9 * kHour, 3, 0}});
    const std::string page =
        AreaReportPage(texts, user, {{3, "Iroda <1>"}}, stays, "2024-03-01 - 2024-03-31");
    // The id is padded to ten digits, so 7 becomes [0000000007], and the period follows the name
    // in parentheses.
    EXPECT_NE(
        page.find("<title>[0000000007] &lt;b&gt;O'Neil &amp; Co&lt;/b&gt; (2024-03-01 - 2024-03-31)</title>"),
        std::string::npos)
        << page;
    // The whole table is matched at once: the heading with the escaped cost center, the area
    // column headed [3] with its escaped name, the sum column, and after the table one legend line
    // for each mark used.
    EXPECT_NE(
        page.find("<center><b><big>[0000000007] &lt;b&gt;O'Neil &amp; Co&lt;/b&gt; (Költséghely: K&amp;1)"
                  "</big></b><br><br><table cellspacing=0 cellpadding=0><tr><td><b>Dátum</b></td><td><b>[3] "
                  "Iroda &lt;1&gt;</b></td><td><b>&Sigma;</b></td></tr>"
                  "<tr bgcolor=#e0e0e0><td>2024-03-09</td><td><font color=red> *T</font></td>"
                  "<td><b>0:00:00</b></td></tr>"
                  "<tr bgcolor=#e0e0e0><td>2024-03-10</td><td><font color=red> *É</font></td>"
                  "<td><b>0:00:00</b></td></tr>"
                  "<tr><td><b>2024-03-01 - 2024-03-31</b></td><td><b>0:00:00<font color=red> *É</font>"
                  "<font color=red> *T</font></b></td><td><b>0:00:00</b></td></tr></table><br>"
                  "<font color=red>*É</font> - A felhasználó a területre legalább egyszer nem érkezett "
                  "meg, ezért a kiszámolt adatok nem pontosak.<br><font color=red>*T</font> - A "
                  "felhasználó a területről legalább egyszer nem távozott, ezért a kiszámolt adatok nem "
                  "pontosak.<br></center></body></html>"),
        std::string::npos)
        << page;

    // Without marks there is no legend; a stay prints its time.
    stays = ComputeAreaStays({{3, "Iroda"}}, {Event("2024-03-04", 0, 0, 3), Event("2024-03-04", 3725, 3, 0)});
    // An empty cost center leaves out the parenthesised cost-center part of the heading.
    const std::string plain = AreaReportPage(texts, {1, "Anna", ""}, {{3, "Iroda"}}, stays, "P");
    EXPECT_NE(plain.find("<big>[0000000001] Anna</big>"), std::string::npos) << plain;
    // 3725 s is 1 hour, 2 minutes and 5 seconds, printed as 1:02:05; a weekday row has no bgcolor.
    EXPECT_NE(plain.find("<tr><td>2024-03-04</td><td>1:02:05</td><td><b>1:02:05</b></td></tr>"),
              std::string::npos);
    // With no mark on the page, the closing tags follow the table directly.
    EXPECT_NE(plain.find("</table></center></body></html>"), std::string::npos) << plain;
}

TEST(AreaReportTest, IndexLinksArePercentEncoded) {
    AreaReportIndex index("2024-03-01 - 2024-03-31");
    // The link target is percent-encoded ([ as %5B, a space as %20, ' as %27, # as %23, < as %3C,
    // > as %3E), while the link text is only HTML-escaped and keeps its apostrophe.
    index.AddUser("[0000000007] O'Neil #1 <b>", "[0000000007] O'Neil #1 <b>.html");
    const std::string html = index.Finish();
    EXPECT_NE(
        html.find("<title>Korvanta Area Report (2024-03-01 - 2024-03-31)</title><body><b><big><big>Korvanta "
                  "terület összesítő riport</big><br><br>2024-03-01 - 2024-03-31</big></b><br><br><br>"
                  "<a target='_blank' href='%5B0000000007%5D%20O%27Neil%20%231%20%3Cb%3E.html'>[0000000007] "
                  "O'Neil #1 &lt;b&gt;</a><br></body></html>"),
        std::string::npos)
        << html;
}

// ReportTestContext supplies the period 2024-03-01 to 2024-03-31 that appears in the events
// statement.
TEST(AreaReportTest, StatementsKeepTheOperatorsFirmAndWorkers) {
    FakeSqlSession slot;
    ReportTestContext test(slot, slot);
    ReportContext& context = test.Context();
    // The second and third values appear as firm = '7' and as the argument 12 of the validator
    // check, which keeps only the users that this check gives a level above 0.
    context.user = {0, 7, 12, "admin", "lang_hun", ""};
    // Users come sorted by name and then id, which fixes the order of the index. The events
    // statement below orders by user, time and id, so each user's events arrive together and in
    // time order. Its LEFT JOIN with IFNULL turns an event without a door into areas 0 and 0,
    // which the stay engine counts as nothing.
    EXPECT_EQ(AreaUsersStatement(context),
              "SELECT id, name, costCenter FROM `users` WHERE firm = '7' AND accessMode>0 AND "
              "(SRVCheckValidatorLevelByUser(12, id) > 0)  ORDER BY name ASC, id ASC");
    // The users statement holds the restrictions; the events are read for its users' ids.
    EXPECT_EQ(
        AreaEventsStatement(context, {3, 12}),
        "SELECT e.userId, DATE(e.time), if(dayofweek(e.time) in (1, 7), 1, 0), TIME_TO_SEC(TIME(e.time)), "
        "IFNULL(d.areaFrom, 0), IFNULL(d.areaTo, 0) FROM `eventlist` e LEFT JOIN `doors` d on (d.id = "
        "e.doorId) WHERE e.userId IN (3, 12) AND e.time >= '2024-03-01 00:00:00' AND e.time <= "
        "'2024-03-31 23:59:59' AND e.event in ('4', '5', '13', '57', '79') ORDER BY e.userId ASC, e.time "
        "ASC, e.id ASC");
    // With kNoDepartmentRestrictionRight both the firm condition and the validator condition
    // disappear, leaving only accessMode>0.
    context.user = {kNoDepartmentRestrictionRight, 0, 0, "admin", "lang_hun", ""};
    EXPECT_EQ(AreaUsersStatement(context),
              "SELECT id, name, costCenter FROM `users` WHERE accessMode>0 ORDER BY name ASC, id ASC");
}

// A page per user (also without events) and the index in the user statement's order; the events of
// every user come in one statement.
TEST(AreaReportTest, RunWritesAPagePerUserAndTheIndex) {
    // Only mainSlot is answered; the second slot is there to show that it is never opened.
    FakeSqlSession mainSlot;
    FakeSqlSession unused;
    mainSlot.AnswerRows("FROM `areas`", {{"3", "Iroda"}});
    // The users come back as Anna (id 2) before Béla/Bé (id 1), an order the index must keep; the
    // slash in Béla's name becomes an underscore only in the file name.
    mainSlot.AnswerRows("FROM `users` WHERE", {{"2", "Anna", ""}, {"1", "Béla/Bé", "K1"}});
    // User 1 enters area 3 at 28800 s (8:00) and leaves at 30600 s (8:30): 1800 s, printed as
    // 0:30:00.
    mainSlot.AnswerRows("FROM `eventlist`", {{"1", "2024-03-04", "0", "28800", "0", "3"},
                                             {"1", "2024-03-04", "0", "30600", "3", "0"}});
    ReportTestContext test(mainSlot, unused);
    const plat::ScriptedKeyState keys;
    WriteAreaReportWith(test.Context());

    const std::string folder = "AreaReport_2024-03-01 - 2024-03-31/";
    EXPECT_EQ(test.Files(),
              (std::vector<std::string>{folder + "[0000000001] Béla_Bé.html",
                                        folder + "[0000000002] Anna.html", folder + "index.html"}));
    // One statement each for the areas, the users and the single batch of events.
    EXPECT_EQ(mainSlot.Statements().size(), 3u);
    EXPECT_EQ(unused.OpenCount(), 0);
    // The slot is closed again once the run ends.
    EXPECT_FALSE(mainSlot.IsOpen());
    const std::string bela = ReadReportText(test.Root() + "/" + folder + "[0000000001] Béla_Bé.html");
    EXPECT_NE(bela.find("<tr><td>2024-03-04</td><td>0:30:00</td><td><b>0:30:00</b></td></tr>"),
              std::string::npos)
        << bela;
    // Anna has no events, yet her page exists, with a period row of zeroes.
    const std::string anna = ReadReportText(test.Root() + "/" + folder + "[0000000002] Anna.html");
    EXPECT_NE(
        anna.find("</tr><tr><td><b>2024-03-01 - 2024-03-31</b></td><td><b>0:00:00</b></td><td><b>0:00:00"),
        std::string::npos)
        << anna;
    const std::string index = ReadReportText(test.Root() + "/" + folder + "index.html");
    EXPECT_LT(index.find("Anna</a>"), index.find("Béla/Bé</a>")) << index;
    // The href encodes é as its UTF-8 bytes, %C3%A9, and keeps the underscore from the file name.
    EXPECT_NE(index.find("href='%5B0000000001%5D%20B%C3%A9la_B%C3%A9.html'"), std::string::npos) << index;
    // The folder is opened once, named without its trailing slash.
    EXPECT_EQ(test.OpenedPaths(),
              std::vector<std::string>{test.Root() + "/" + folder.substr(0, folder.size() - 1)});
    EXPECT_TRUE(test.Messages().empty());
}

TEST(AreaReportTest, WithoutCtrlTheWebReportOpensAndNothingIsWritten) {
    FakeSqlSession mainSlot;
    FakeSqlSession unused;
    // Answers the login-hash lookup, so that the web report's address can be built.
    mainSlot.AnswerRows("SRVHashLoginId", {{"abc"}});
    ReportTestContext test(mainSlot, unused);
    plat::ScriptedKeyState keys;
    // With no modifier held, the command opens one address carrying reportType=7 and writes no
    // file.
    RunAreaReportCommand(test.Context());
    ASSERT_EQ(test.OpenedAddresses().size(), 1u);
    EXPECT_NE(test.OpenedAddresses()[0].find("&reportType=7"), std::string::npos);
    EXPECT_TRUE(test.Files().empty());

    // Holding Ctrl switches the command to the file report: no new address is opened, and since no
    // users are answered the folder holds only index.html.
    keys.SetModifiers(Qt::ControlModifier);
    RunAreaReportCommand(test.Context());
    EXPECT_EQ(test.OpenedAddresses().size(), 1u);
    EXPECT_EQ(test.Files(), std::vector<std::string>{"AreaReport_2024-03-01 - 2024-03-31/index.html"});
}

// The events are read a batch of users at a time, so that memory does not grow with the site; a
// batch's users are exactly the users of the statement, in its order.
TEST(AreaReportTest, EventsAreReadInBatchesOfUsers) {
    FakeSqlSession mainSlot;
    FakeSqlSession unused;
    std::vector<std::vector<std::string>> users;
    // One user more than a batch holds, so the events take exactly two statements.
    for (std::size_t id = 1; id <= kAreaUsersPerStatement + 1; ++id)
        users.push_back({std::to_string(id), "U" + std::to_string(id), ""});
    mainSlot.AnswerRows("FROM `users` WHERE", users);
    ReportTestContext test(mainSlot, unused);
    WriteAreaReportWith(test.Context());

    std::vector<std::string> batches;
    // Collects, from each events statement, the id list between "IN (" and the next ')'.
    for (const std::string& statement : mainSlot.Statements()) {
        if (statement.find("FROM `eventlist`") != std::string::npos)
            batches.push_back(
                statement.substr(statement.find("IN (") + 4,
                                 statement.find(')', statement.find("IN (")) - statement.find("IN (") - 4));
    }
    ASSERT_EQ(batches.size(), 2u);
    // The first batch runs from 1 to kAreaUsersPerStatement in statement order, and the second
    // holds the one user left.
    EXPECT_EQ(batches[0].substr(0, 6), "1, 2, ");
    EXPECT_EQ(batches[0].substr(batches[0].size() - 5), ", " + std::to_string(kAreaUsersPerStatement));
    EXPECT_EQ(batches[1], std::to_string(kAreaUsersPerStatement + 1));
    // One page per user plus the index: kAreaUsersPerStatement + 1 + 1 files.
    EXPECT_EQ(test.Files().size(), kAreaUsersPerStatement + 2);
}

// A refused events statement would read as users who never came: it is told, and the report stops
// without its index and without opening the folder; a box, once the slot is closed, says that the new
// report is not in place.
TEST(AreaReportTest, ARefusedEventsStatementIsTold) {
    // Covers both failures: the statement refused outright, and its result failing after it ran.
    for (const bool resultFails : {false, true}) {
        FakeSqlSession mainSlot;
        FakeSqlSession unused;
        // Watches mainSlot, so that each box records whether the slot was still held when the box
        // was shown.
        const SlotWatchingMessageBox box({&mainSlot});
        mainSlot.AnswerRows("FROM `users` WHERE", {{"1", "Anna", ""}});
        if (resultFails)
            mainSlot.FailResultWhenContains("FROM `eventlist`");
        else
            mainSlot.FailWhenContains("FROM `eventlist`");
        ReportTestContext test(mainSlot, unused);
        WriteAreaReportWith(test.Context());
        ASSERT_EQ(test.Messages().size(), 1u);
        EXPECT_EQ(test.Messages()[0].rfind("error: ", 0), 0u) << test.Messages()[0];
        EXPECT_TRUE(test.Files().empty());
        EXPECT_TRUE(test.OpenedPaths().empty());
        EXPECT_FALSE(mainSlot.IsOpen());
        // Exactly one box, and slotHeld false shows that it appeared only after the slot was
        // closed.
        ASSERT_EQ(box.Boxes().size(), 1u);
        EXPECT_EQ(box.Boxes()[0].request.text, "Az új terület összesítő riport nem került a helyére.\nA "
                                               "felhasználók eseményeit nem sikerült lekérdezni.");
        EXPECT_FALSE(box.Boxes()[0].slotHeld);
    }
}

// Every file and folder below the report root, hidden ones too, relative to it and sorted.
std::vector<std::string> EntriesBelow(const std::string& root) {
    // recursive_directory_iterator also yields dot-named entries, so a hidden working folder left
    // behind shows up here.
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        entries.push_back(std::filesystem::relative(entry.path(), root).string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A run stopped by a refused batch leaves none of its pages, whether or not the period has a report
// already: an earlier whole report stays as it was, a later whole run replaces its pages.
TEST(AreaReportTest, AStoppedRunLeavesNoPageOfItsOwn) {
    // A fresh root for this test, so every run's leftovers are visible to EntriesBelow.
    TemporaryDirectory desktop;
    const std::string root = desktop.FilePath("KorvantaReports");
    const std::string folder = "AreaReport_2024-03-01 - 2024-03-31";
    const std::string firstPage = root + "/" + folder + "/[0000000001] U1.html";
    // Runs the report over `users` into the root, with or without user 1's stay of half an hour,
    // refusing the events of user `refused` (0: none); gives the messages.
    const auto run = [&root](std::size_t users, std::uint32_t refused, bool stay) {
        std::vector<std::vector<std::string>> rows;
        for (std::size_t id = 1; id <= users; ++id)
            rows.push_back({std::to_string(id), "U" + std::to_string(id), ""});
        FakeSqlSession mainSlot;
        FakeSqlSession unused;
        const SlotWatchingMessageBox box({&mainSlot});
        mainSlot.AnswerRows("FROM `areas`", {{"3", "Iroda"}});
        mainSlot.AnswerRows("FROM `users` WHERE", rows);
        if (stay)
            mainSlot.AnswerRows("FROM `eventlist`", {{"1", "2024-03-04", "0", "28800", "0", "3"},
                                                     {"1", "2024-03-04", "0", "30600", "3", "0"}});
        // The filter matches only a batch whose list is exactly that one id. With twoBatches users
        // that is the second batch, so the first batch has already been read when the run fails.
        if (refused != 0)
            mainSlot.FailWhenContains("IN (" + std::to_string(refused) + ")");
        ReportTestContext test(mainSlot, unused);
        test.Context().reportRoot = root;
        WriteAreaReportWith(test.Context());
        // The folder is opened only when nothing was refused, and a refusal gives exactly one box.
        EXPECT_EQ(test.OpenedPaths().empty(), refused != 0);
        EXPECT_EQ(box.Boxes().size(), refused != 0 ? 1u : 0u);
        return test.Messages();
    };
    // kAreaUsersPerStatement + 1 users need two batches, the second holding only the last id.
    const std::size_t twoBatches = kAreaUsersPerStatement + 1;
    const auto stayShown = [&firstPage] {
        return ReadReportText(firstPage).find("<td>0:30:00</td>") != std::string::npos;
    };

    // No report exists yet, so the refused run must leave the root empty.
    EXPECT_EQ(run(twoBatches, twoBatches, true).size(), 1u);
    EXPECT_TRUE(EntriesBelow(root).empty()) << "no folder for the period, no hidden one left";

    // A whole run of two users without stays makes the earlier report.
    run(2, 0, false);
    const std::vector<std::string> earlier = EntriesBelow(root);
    EXPECT_EQ(earlier, (std::vector<std::string>{folder, folder + "/[0000000001] U1.html",
                                                 folder + "/[0000000002] U2.html", folder + "/index.html"}));
    const std::string earlierIndex = ReadReportText(root + "/" + folder + "/index.html");
    ASSERT_FALSE(stayShown());

    // Refused again: the folder, its index and user 1's page stay as the earlier run left them,
    // even though this run's first batch carried user 1's stay.
    EXPECT_EQ(run(twoBatches, twoBatches, true).size(), 1u);
    EXPECT_EQ(EntriesBelow(root), earlier);
    EXPECT_EQ(ReadReportText(root + "/" + folder + "/index.html"), earlierIndex);
    EXPECT_FALSE(stayShown()) << "the earlier report's page stays";

    // A whole run of three users with the stay replaces the pages: U3's page is added, the index
    // lists U3, and user 1's page shows 0:30:00.
    EXPECT_TRUE(run(3, 0, true).empty());
    EXPECT_EQ(EntriesBelow(root).size(), earlier.size() + 1) << "the third user's page beside the others";
    EXPECT_NE(ReadReportText(root + "/" + folder + "/index.html").find("U3</a>"), std::string::npos);
    EXPECT_TRUE(stayShown());
}

TEST(AreaReportTest, AFailedUserStatementIsToldAndWritesNothing) {
    FakeSqlSession mainSlot;
    FakeSqlSession unused;
    mainSlot.FailWhenContains("FROM `users`");
    ReportTestContext test(mainSlot, unused);
    WriteAreaReportWith(test.Context());
    // A failed users statement gives only the general SQL error message and stops before any file
    // or folder is made.
    EXPECT_EQ(test.Messages(), std::vector<std::string>{"error: Nem sikerült az SQL parancs végrehajtása!"});
    EXPECT_TRUE(test.Files().empty());
    EXPECT_TRUE(test.OpenedPaths().empty());
}

} // namespace

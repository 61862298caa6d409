// The attendance summary against scripted sessions: the lines over the duration columns the view
// shows, the HTML as a parsed document, what a failing day statement or an empty period leaves, and
// the columns read from the main list.
#include "reports/AttendanceSummaryReport.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/support/FileContents.h"
#include "tests/views/support/FakeSqlSession.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>

namespace {

// No test in this file sets a period, so the folder and file names below rest on the period the
// test context gives by default. The folder name is the start and end dates joined by " - ".
constexpr const char* kFolder = "2024-03-01 - 2024-03-31";
// Each worker gets one file named after the worker and the id in brackets, padded to ten digits (1
// becomes 0000000001). The CSV and HTML kinds differ only in the extension.
constexpr const char* kCsvFile = "2024-03-01 - 2024-03-31/Kovács Anna [0000000001].csv";
constexpr const char* kHtmlFile = "2024-03-01 - 2024-03-31/Kovács Anna [0000000001].html";

class AttendanceSummaryTest : public testing::Test {
protected:
    // The main slot answers the worker list with one worker, whose three fields are id, name and
    // an empty third column. The worker slot answers that worker's day statement and total
    // statement. Each answer is matched by a fragment of the statement's text, so the fixture does
    // not depend on the exact wording around it.
    AttendanceSummaryTest() {
        m_main.AnswerRows("GROUP BY w.userId", {{"1", "Kovács Anna", ""}});
        // date, weekend, arrival, departure, balance, unjustified, pause, compensation, worked, lunch,
        // smoking, record type
        m_worker.AnswerRows("if(dayofweek", {{"2024-03-02", "1", "-1", "965", "-30", "0", "15", "0", "450",
                                              "30", "-1", "4"}});
        // The total row carries the seven duration sums in the same order as the duration fields
        // of the day row. It has no date, weekend flag, arrival, departure or record type.
        m_worker.AnswerRows("sum(w.balanceMins)", {{"-30", "0", "15", "0", "450", "30", "-1"}});
    }

    // The shown flags choose which of the seven optional duration columns appear. asCsv chooses
    // between the CSV file and the HTML file.
    void Run(const SummaryColumnsShown& shown, bool asCsv) {
        WriteAttendanceSummaryReportWith(m_test.Context(), shown, asCsv);
    }
    // The path is relative to the test root, the same form in which Files() lists what was
    // written.
    std::string Written(const char* file) const { return ReadReportText(m_test.Root() + "/" + file); }

    // Both sessions are declared before m_test, so they are already built when m_test is
    // initialised with references to them.
    FakeSqlSession m_main;
    FakeSqlSession m_worker;
    ReportTestContext m_test{m_main, m_worker};
};

TEST_F(AttendanceSummaryTest, CsvLinesFollowTheColumnsShown) {
    const std::string label = "Kovács Anna [0000000001]";
    const std::string period = "2024-03-01 - 2024-03-31";
    // The day row gives the worked numbers. Arrival -1 leaves Érkezés empty. Departure 965 minutes
    // is 16:05. Balance -30 prints as -0:30, and smoking -1 as -0:01. Record type 4 shows as "[
    // 4]" with its name. The total line puts the period in the date column and leaves arrival,
    // departure and the record type empty.
    const struct {
        SummaryColumnsShown shown;
        std::string header;
        std::string day;
        std::string total;
    } cases[] = {
        {{},
         "Dolgozó;Dátum;Érkezés;Távozás;Jelenléti kód;",
         label + ";2024-03-02;;16:05;[ 4] Fizetett szabadság;",
         label + ";" + period + ";;;;"},
        {{false, false, true, false, false, false, false},
         "Dolgozó;Dátum;Érkezés;Távozás;Távollét;Jelenléti kód;",
         label + ";2024-03-02;;16:05;0:15;[ 4] Fizetett szabadság;",
         label + ";" + period + ";;;0:15;;"},
        {{true, true, true, true, true, true, true},
         "Dolgozó;Dátum;Érkezés;Távozás;Napi "
         "egyenleg;Igazolatlan;Távollét;Csúsztatás;Munkaidő;Ebédidő;Dohányzás;"
         "Jelenléti kód;",
         label + ";2024-03-02;;16:05;-0:30;0:00;0:15;0:00;7:30;0:30;-0:01;[ 4] Fizetett szabadság;",
         label + ";" + period + ";;;-0:30;0:00;0:15;0:00;7:30;0:30;-0:01;;"},
    };
    // Each run writes the same file again, so every case is checked right after its own run. After
    // all three runs the file list still holds a single name.
    for (const auto& c : cases) {
        Run(c.shown, true);
        EXPECT_EQ(Written(kCsvFile), c.header + "\r\n" + c.day + "\r\n" + c.total + "\r\n");
    }
    // With asCsv true in every run, no HTML file is written beside the CSV.
    EXPECT_EQ(m_test.Files(), std::vector<std::string>{kCsvFile}) << "only the kind chosen";
    // After writing, the report opens the period folder, so that folder is the last path opened.
    EXPECT_EQ(m_test.OpenedPaths().back(), m_test.Root() + "/" + kFolder);
    EXPECT_TRUE(m_test.Messages().empty());
    // The days are the first statement on the worker slot. The worker id and both period bounds
    // are quoted literals in the text, and the ORDER BY gives the date order that the day lines
    // follow.
    EXPECT_EQ(m_worker.Statements().front(),
              "SELECT DISTINCT w.date, if(dayofweek(w.date) in (1, 7), 1, 0), w.dutyOnMins, w.dutyOffMins, "
              "w.balanceMins, w.unjustifiedMins, w.absenceMins, w.compensationMins, w.worktimeMins, "
              "w.lunchtimeMins, w.smokingMins, w.absenceCode FROM `worktimelist` w WHERE w.userId = '1' AND "
              "w.date >= '2024-03-01' AND w.date <= '2024-03-31' ORDER BY w.date ASC");
}

// The marks of a day row (background first, then colour), cells of unknown and unused record types,
// and texts from data escaped, read back by an HTML parser.
TEST(AttendanceSummaryHtmlTest, ParsedDocument) {
    FakeSqlSession mainSlot;
    FakeSqlSession workerSlot;
    // The third field carries an '&', which must come back from the parser as text inside the
    // heading.
    mainSlot.AnswerRows("GROUP BY w.userId", {{"7", "Tóth Éva", "Gyártás & Szerelés"}});
    // The first day has the weekend flag 1 and record type 1, which gives the grey background and
    // the red text. Its 480 and 960 minutes print as 8:00 and 16:00. The second day's 475 prints
    // as 7:55. Record type 30 leaves the code cell empty, while 40 shows as the bare number in
    // brackets.
    workerSlot.AnswerRows("if(dayofweek",
                          {
                              {"2024-03-02", "1", "480", "960", "-30", "0", "0", "0", "450", "0", "0", "1"},
                              {"2024-03-04", "0", "475", "-1", "0", "0", "0", "0", "0", "0", "0", "30"},
                              {"2024-03-05", "0", "-1", "-1", "15", "0", "0", "0", "0", "0", "0", "40"},
                          });
    // The total's -15 balance and 450 worked minutes show in the last row as -0:15 and 7:30.
    workerSlot.AnswerRows("sum(w.balanceMins)", {{"-15", "0", "0", "0", "450", "0", "0"}});
    ReportTestContext test(mainSlot, workerSlot);
    // Only the first flag (daily balance) and the fifth flag (worked time) are on, so those are
    // the only duration columns between departure and the code.
    WriteAttendanceSummaryReportWith(test.Context(), {true, false, false, false, true, false, false}, false);

    // The id 7 is padded to ten digits in the file name, just as it is in the CSV names.
    const HtmlTables tables = ReadHtmlTables(test.Root() + "/" + kFolder + "/Tóth Éva [0000000007].html");
    EXPECT_TRUE(tables.ok) << tables.lines;
    // Text nodes come back in double quotes after parsing, so a markup character from data appears
    // inside quotes instead of turning into an element. In the total row the arrival and departure
    // cells lose their right alignment, and the sums are bold and big.
    EXPECT_EQ(
        tables.lines,
        "charset windows-1250\n"
        "title \"Tóth Éva [0000000007] (2024-03-01 - 2024-03-31)\"\n"
        "style\n"
        "text <center><b><big>\"Tóth Éva [0000000007] (Költséghely: Gyártás & Szerelés)\"</big></b><br><br>\n"
        "table cellpadding=0 cellspacing=0\n"
        "  tr\n"
        "    td: <b>\"Dolgozó\"</b>\n"
        "    td: <b>\"Dátum\"</b>\n"
        "    td align=right: <b>\"Érkezés\"</b>\n"
        "    td align=right: <b>\"Távozás\"</b>\n"
        "    td align=right: <b>\"Napi egyenleg\"</b>\n"
        "    td align=right: <b>\"Munkaidő\"</b>\n"
        "    td: <b>\"Jelenléti kód\"</b>\n"
        "  tr bgcolor=#e0e0e0 style=color:red;\n"
        "    td: \"Tóth Éva [0000000007]\"\n"
        "    td: \"2024-03-02\"\n"
        "    td align=right: \"8:00\"\n"
        "    td align=right: \"16:00\"\n"
        "    td align=right: \"-0:30\"\n"
        "    td align=right: \"7:30\"\n"
        "    td: \"[ 1] Munkarend szerinti adat\"\n"
        "  tr\n"
        "    td: \"Tóth Éva [0000000007]\"\n"
        "    td: \"2024-03-04\"\n"
        "    td align=right: \"7:55\"\n"
        "    td align=right: \n"
        "    td align=right: \"0:00\"\n"
        "    td align=right: \"0:00\"\n"
        "    td: \n"
        "  tr\n"
        "    td: \"Tóth Éva [0000000007]\"\n"
        "    td: \"2024-03-05\"\n"
        "    td align=right: \n"
        "    td align=right: \n"
        "    td align=right: \"0:15\"\n"
        "    td align=right: \"0:00\"\n"
        "    td: \"[40]\"\n"
        "  tr\n"
        "    td: \"Tóth Éva [0000000007]\"\n"
        "    td: \"2024-03-01 - 2024-03-31\"\n"
        "    td: \n"
        "    td: \n"
        "    td align=right: <b><big>\"-0:15\"</big></b>\n"
        "    td align=right: <b><big>\"7:30\"</big></b>\n"
        "    td: \n"
        "end table\n");
}

// A day or total statement that fails is not told: the file keeps the header and what was read.
TEST_F(AttendanceSummaryTest, FailedDayStatementsLeaveTheHeader) {
    // The day statement fails when it is sent, and the total statement fails when its result is
    // read. One run covers both points of failure.
    m_worker.FailWhenContains("if(dayofweek");
    m_worker.FailResultWhenContains("sum(w.balanceMins)");
    Run({}, true);
    // Only the header remains, with no day line and no total line, not even one with empty sums.
    EXPECT_EQ(Written(kCsvFile), "Dolgozó;Dátum;Érkezés;Távozás;Jelenléti kód;\r\n");
    EXPECT_TRUE(m_test.Messages().empty());
}

// No worker in the period: the folder is made and opened, with nothing in it.
TEST_F(AttendanceSummaryTest, EmptyPeriodOpensAnEmptyFolder) {
    // This session has no rows scripted, so the worker list comes back empty.
    FakeSqlSession emptyMain;
    ReportTestContext test(emptyMain, m_worker);
    WriteAttendanceSummaryReportWith(test.Context(), {}, false);
    EXPECT_TRUE(test.Files().empty());
    // The period folder is still opened once, even though nothing was written into it.
    EXPECT_EQ(test.OpenedPaths(), std::vector<std::string>{test.Root() + "/" + kFolder});
    EXPECT_TRUE(test.Messages().empty());
    EXPECT_FALSE(emptyMain.IsOpen()) << "closed at the end";
}

// A column counts when the time-attendance view has it, its width is not 0 and it is not greyed.
TEST(SummaryColumnsTest, ReadFromTheMainList) {
    CMyListCtrl list;
    // Only six of these ids have a flag. The seven flags follow the CSV header order: balance,
    // unjustified, absence, compensation, worked, lunch and smoking. The date column is listed but
    // has no flag of its own.
    const int ids[] = {WORKTIME_COL_DATE,        WORKTIME_COL_BALANCE,  WORKTIME_COL_UNJUSTIFIED,
                       WORKTIME_COL_PAUSE,       WORKTIME_COL_WORKTIME, WORKTIME_COL_LUNCH_TIME,
                       WORKTIME_COL_SMOKING_TIME};
    // Every column starts visible with width 60. It is placed at its own index and carries its id,
    // which is how the reader finds it.
    for (int index = 0; index < static_cast<int>(std::size(ids)); ++index)
        list.InsertColumnWithId(index, {"oszlop"}, 60, ids[index]);
    // A width of 0 turns the unjustified flag off even though the column exists.
    list.SetColumnWidth(list.GetColumnIndexById(WORKTIME_COL_UNJUSTIFIED), 0);
    // Greying turns the lunch flag off, so the expected flags read true, false, true, false
    // (compensation is absent), true, false (greyed), true.
    list.ToggleColumnGreyed(list.GetColumnIndexById(WORKTIME_COL_LUNCH_TIME));
    // Compensation is not in the list at all.
    EXPECT_EQ(ReadSummaryColumnsShown(list),
              (SummaryColumnsShown{true, false, true, false, true, false, true}));
}

} // namespace

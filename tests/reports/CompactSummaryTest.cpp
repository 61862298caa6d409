// The compact summary: the walk of a worker's days along the period's dates, the hours, the legend,
// and what failing statements leave in the file.
#include "platform/core/Cp1250.h"
#include "reports/CompactSummaryLines.h"
#include "reports/CompactSummaryReport.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/support/FileContents.h"
#include "tests/views/support/FakeSqlSession.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Each scripted field list becomes a ResultRow, the row type that CompactDayCells takes its days
// from.
std::vector<ResultRow> Days(const Rows& rows) {
    std::vector<ResultRow> days;
    for (const auto& fields : rows)
        days.emplace_back(fields);
    return days;
}

TEST(CompactSummaryLinesTest, DayCellsWalkAlongTheDates) {
    const std::vector<std::string> dates = {"2024-03-01", "2024-03-02", "2024-03-03"};
    // A day row holds a date, worked minutes and a record type. Type 1 prints the minutes as hours
    // with six decimals (450 becomes 7.500000, and 90 with a decimal comma becomes 1,500000). Any
    // other type prints as T[code] with the code padded to two places (0 becomes "T[ 0]"). A date
    // with no row gets an empty cell. Cells stop at the worker's last day, so a single row on the
    // second date gives just ";1,500000;".
    const struct {
        const char* what;
        Rows days;
        bool decimalComma;
        std::string cells;
        std::int64_t minutes;
    } cases[] = {
        {"first and third date",
         {{"2024-03-01", "450", "1"}, {"2024-03-03", "0", "0"}},
         false,
         "7.500000;;T[ 0];",
         450},
        {"decimal comma", {{"2024-03-02", "90", "1"}}, true, ";1,500000;", 90},
        {"record types",
         {{"2024-03-01", "0", "-1"}, {"2024-03-02", "0", "12"}, {"2024-03-03", "-30", "1"}},
         false,
         "T[-1];T[12];-0.500000;",
         -30},
        {"no days", {}, false, "", 0},
        {"a date not in the list ends the walk",
         {{"2024-03-05", "60", "1"}, {"2024-03-01", "60", "1"}},
         false,
         ";;;1.000000;1.000000;",
         120},
    };
    // minutes is an output that the call adds to, so each case starts it at 0 to read its own sum.
    for (const auto& c : cases) {
        std::int64_t minutes = 0;
        EXPECT_EQ(CompactDayCells(dates, Days(c.days), c.decimalComma, minutes), c.cells) << c.what;
        EXPECT_EQ(minutes, c.minutes) << c.what;
    }
    // The line holds the name, the id padded to ten digits, the identifier, and the total minutes
    // as hours (90 gives 1,500000). The day cells follow exactly as given, and the line ends in
    // CRLF.
    EXPECT_EQ(CompactWorkerLine({7, "Kis Pál", "K-7"}, 90, true, ";1,500000;"),
              "Kis Pál;0000000007;K-7;1,500000;;1,500000;\r\n");
    // The quoting doubles the inner quotes. The identifier is empty and the zero total still
    // prints with six decimals.
    EXPECT_EQ(CompactWorkerLine({8, "Nagy; \"Béci\"", ""}, 0, false, ""),
              "\"Nagy; \"\"Béci\"\"\";0000000008;;0.000000;\r\n")
        << "a name that would shift the columns is quoted";
}

// The legend starts with its heading and a blank line. Then each code goes on its own "T[code]
// name" line, from -2 upwards, and the last one is 39.
TEST(CompactSummaryLinesTest, LegendNamesEveryCodeInUse) {
    const std::string legend = CompactLegend();
    EXPECT_EQ(
        legend.rfind(
            "Jelmagyarázat (Időadat típusa):\r\n\r\nT[-2] Fizetett ünnep\r\nT[-1] Hibás bélyegzés\r\n", 0),
        0u);
    EXPECT_NE(legend.find("\r\nT[ 4] Fizetett szabadság\r\n"), std::string::npos);
    EXPECT_NE(legend.find("\r\nT[29] Egyéb ledolgozott idő\r\nT[32] Felmentés a munkavégzés alól\r\nT[34] "),
              std::string::npos)
        << "30, 31 and 33 have no name";
    const std::string last = "T[39] Csúsztatás\r\n";
    EXPECT_EQ(legend.substr(legend.size() - last.size()), last);
}

class CompactSummaryTest : public testing::Test {
protected:
    // Every statement is answered on the main slot: the date list, the worker list, and one day
    // statement per worker, told apart by its userId literal.
    CompactSummaryTest() {
        m_main.AnswerRows("SELECT DISTINCT `date`", {{"2024-03-01"}, {"2024-03-02"}});
        m_main.AnswerRows("GROUP BY w.userId", {{"1", "Kovács Anna", "A-1"}, {"2", "Szabó Ödön", ""}});
        m_main.AnswerRows("`userId`='1'", {{"2024-03-02", "480", "1"}});
        m_main.AnswerRows("`userId`='2'", {{"2024-03-01", "0", "4"}});
    }

    // The compact report is one CSV in the CompactReports folder under the root, named after the
    // period.
    std::string Report() const {
        return ReadReportText(m_test.Root() + "/CompactReports/2024-03-01 - 2024-03-31.csv");
    }

    FakeSqlSession m_main;
    FakeSqlSession m_worker;
    ReportTestContext m_test{m_main, m_worker};
};

TEST_F(CompactSummaryTest, FileAndLegend) {
    std::vector<bool> busy;
    // Each call to setBusy is recorded, so the run must turn busy on once before its work and off
    // once after it.
    m_test.Context().setBusy = [&busy](bool on) { busy.push_back(on); };
    WriteCompactSummaryReportWith(m_test.Context(), true);
    // The header lists name, id, identifier and the period's total column, then one column per
    // date from the date statement. Worker 1's 480 minutes on the second date give 8,000000, both
    // as the day cell and as the total. Worker 2 has only a type 4 row on the first date, so its
    // line ends after that single cell and its total is zero.
    EXPECT_EQ(Report(), "Név;Azonosító;Dolgozó azonosító;2024-03-01 - 2024-03-31;2024-03-01;2024-03-02;\r\n"
                        "Kovács Anna;0000000001;A-1;8,000000;;8,000000;\r\n"
                        "Szabó Ödön;0000000002;;0,000000;T[ 4];\r\n");
    // The legend file holds the same text as CompactLegend, stored as Windows-1250 bytes.
    EXPECT_EQ(ReadFile(m_test.Root() + "/CompactReports/Jelmagyarázat.txt"),
              plat::Utf8ToCp1250(CompactLegend()));
    // Only the folder is opened, not the CSV or the legend.
    EXPECT_EQ(m_test.OpenedPaths(), std::vector<std::string>{m_test.Root() + "/CompactReports"});
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_TRUE(m_worker.Statements().empty()) << "everything on the main slot";
}

// A worker statement that fails leaves the header alone, without a message; a day statement that
// cannot be sent gives a line of empty cells, one whose result cannot be read a line without cells.
TEST_F(CompactSummaryTest, FailingStatements) {
    // Worker 1's day statement fails when sent, which gives empty cells for both dates. Worker 2's
    // result fails to be read, which gives no day cells at all. Both totals print 0.000000 with a
    // point, because this run passes false for the decimal comma.
    m_main.FailWhenContains("`userId`='1'");
    m_main.FailResultWhenContains("`userId`='2'");
    WriteCompactSummaryReportWith(m_test.Context(), false);
    EXPECT_EQ(Report(), "Név;Azonosító;Dolgozó azonosító;2024-03-01 - 2024-03-31;2024-03-01;2024-03-02;\r\n"
                        "Kovács Anna;0000000001;A-1;0.000000;;;\r\n"
                        "Szabó Ödön;0000000002;;0.000000;\r\n");

    FakeSqlSession failingWorkers;
    failingWorkers.AnswerRows("SELECT DISTINCT `date`", {});
    // With no dates and a failing worker list, the header has no date columns and no worker lines
    // follow.
    failingWorkers.FailWhenContains("GROUP BY w.userId");
    ReportTestContext test(failingWorkers, m_worker);
    WriteCompactSummaryReportWith(test.Context(), false);
    EXPECT_EQ(ReadReportText(test.Root() + "/CompactReports/2024-03-01 - 2024-03-31.csv"),
              "Név;Azonosító;Dolgozó azonosító;2024-03-01 - 2024-03-31;\r\n");
    // The legend is still written next to the header-only report.
    EXPECT_EQ(test.Files().size(), 2u) << "the report and the legend";
    EXPECT_EQ(test.OpenedPaths().size(), 1u);
    EXPECT_TRUE(test.Messages().empty());
}

} // namespace

// What the three attendance reports share: how a report that cannot start tells it and writes
// nothing, and how names from data stay inside the report's folder and reach the files as text.
#include "reports/AttendanceRegisters.h"
#include "reports/AttendanceSummaryReport.h"
#include "reports/CompactSummaryReport.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/support/FileContents.h"
#include "tests/views/support/FakeSqlSession.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Open = ISqlSession::OpenResult;

struct NamedReport {
    const char* name;
    std::function<void(ReportContext&)> run;
};

const NamedReport kReports[] = {
    {"summary as HTML", [](ReportContext& context) { WriteAttendanceSummaryReportWith(context, {}, false); }},
    {"summary as CSV", [](ReportContext& context) { WriteAttendanceSummaryReportWith(context, {}, true); }},
    {"compact summary", [](ReportContext& context) { WriteCompactSummaryReportWith(context, true); }},
    {"attendance registers", WriteAttendanceRegistersWith},
};

// The four failures before the rows of the main statement: one message each, no file, nothing opened,
// both slots closed.
TEST(AttendanceReportsTest, AReportThatCannotStartTellsWhyAndWritesNothing) {
    const struct {
        std::vector<Open> mainOpens;
        std::vector<Open> workerOpens;
        bool statementFails;
        bool resultFails;
        const char* message;
    } cases[] = {
        {{Open::kNoConnection}, {}, false, false, "error: Nem sikerült kapcsolódni a szerverhez!"},
        {{Open::kNoSlot}, {}, false, false, "error: Nem nyitható meg az adatbázis!"},
        {{}, {Open::kNoSlot}, false, false, "error: Nem nyitható meg az adatbázis!"},
        {{}, {}, true, false, "error: Nem sikerült az SQL parancs végrehajtása!"},
        {{}, {}, false, true, "error: Nem sikerült az SQL lekérdezés!"},
    };
    for (const NamedReport& report : kReports) {
        for (const auto& c : cases) {
            FakeSqlSession mainSlot;
            FakeSqlSession workerSlot;
            mainSlot.ScriptOpens(c.mainOpens);
            workerSlot.ScriptOpens(c.workerOpens);
            // The main statement of each: the worker statement, the compact summary's date statement.
            const char* main =
                std::string(report.name) == "compact summary" ? "SELECT DISTINCT `date`" : "GROUP BY";
            if (c.statementFails)
                mainSlot.FailWhenContains(main);
            if (c.resultFails)
                mainSlot.FailResultWhenContains(main);
            ReportTestContext test(mainSlot, workerSlot);
            report.run(test.Context());
            EXPECT_EQ(test.Messages(), std::vector<std::string>{c.message}) << report.name;
            EXPECT_TRUE(test.Files().empty()) << report.name;
            EXPECT_TRUE(test.OpenedPaths().empty()) << report.name;
            EXPECT_FALSE(mainSlot.IsOpen()) << report.name;
            EXPECT_FALSE(workerSlot.IsOpen()) << report.name;
        }
    }
}

// Names that would leave the folder, break the markup or outgrow a file name: every file lands in the
// report's own folder, every name reaches the document as text.
TEST(AttendanceReportsTest, HostileNamesStayInTheFolderAndAreText) {
    const std::string longName(300, 'w');
    const std::vector<std::vector<std::string>> workers = {{"1", "../x", "../cc"},
                                                           {"2", "a/b", ""},
                                                           {"3", longName, ""},
                                                           {"4", "<script>alert('x')</script>", "<i>"}};
    for (const NamedReport& report : kReports) {
        FakeSqlSession mainSlot;
        FakeSqlSession workerSlot;
        std::vector<std::vector<std::string>> rows;
        for (const auto& worker : workers) {
            // Registers: server name, id, name, identifier, department, cost center, work group; the
            // others: id, name, cost center or identifier.
            if (std::string(report.name) == "attendance registers")
                rows.push_back({"", worker[0], worker[1], worker[2], "", "", ""});
            else
                rows.push_back(worker);
        }
        mainSlot.AnswerRows("GROUP BY w.userId", rows);
        mainSlot.AnswerRows("SELECT DISTINCT `date`", {{"2024-03-01"}});
        ReportTestContext test(mainSlot, workerSlot);
        report.run(test.Context());

        const std::vector<std::string> files = test.Files();
        ASSERT_FALSE(files.empty()) << report.name;
        const std::string folder = test.OpenedPaths().at(0).substr(test.Root().size() + 1) + "/";
        std::string parsed;
        for (const std::string& file : files) {
            EXPECT_EQ(file.rfind(folder, 0), 0u) << report.name << ": " << file;
            EXPECT_EQ(file.find('/', folder.size()), std::string::npos) << report.name << ": " << file;
            EXPECT_LE(file.size() - folder.size(), 255u) << report.name << ": " << file;
            if (file.size() < 5 || file.substr(file.size() - 5) != ".html")
                continue;
            const HtmlTables tables = ReadHtmlTables(test.Root() + "/" + file);
            EXPECT_TRUE(tables.ok) << report.name << ": " << tables.lines;
            parsed += tables.lines;
        }
        const std::string name = report.name;
        if (name != "summary as CSV" && name != "compact summary") {
            EXPECT_NE(parsed.find("\"<script>alert('x')</script>"), std::string::npos) << name;
        }
        if (name == "attendance registers") {
            EXPECT_EQ(files.size(), 5u) << "a file per worker and the combined one";
        } else if (name != "compact summary") {
            EXPECT_EQ(files.size(), 4u) << name << ": a file per worker";
        }
    }
}

} // namespace

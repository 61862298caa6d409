// The attendance registers: the switches from `config`, the shape of a sheet under them (read back by
// an HTML parser), the cells of a day, and the files of a run.
#include "reports/AttendanceRegisters.h"

#include "reports/ReportFiles.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/views/support/FakeSqlSession.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The columns each row of the outer table spans, in order, from the parsed document.
std::vector<int> RowWidths(const std::string& parsedLines) {
    // A line starting with two spaces and tr opens an outer row, and a line starting with four
    // spaces and td adds its colspan, or 1 without one, to that row. Deeper indentation, as inside
    // nested tables, is not counted, and a td before any tr is skipped. stoi reads the digits
    // after "colspan=" and stops at the first non-digit.
    std::vector<int> widths;
    std::istringstream lines(parsedLines);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  tr", 0) == 0) {
            widths.push_back(0);
        } else if (line.rfind("    td", 0) == 0 && !widths.empty()) {
            const std::size_t span = line.find("colspan=");
            widths.back() += span == std::string::npos ? 1 : std::stoi(line.substr(span + 8));
        }
    }
    return widths;
}

TEST(AttendanceRegistersTest, SettingsFromConfig) {
    // Each case answers the three settings' queries with its rows; failing names a setting whose
    // query fails.
    const struct {
        const char* what;
        Rows disable;
        Rows chief;
        Rows note;
        const char* failing;
        bool withoutModifiedBy;
        bool chiefSignature;
        const char* customNote;
    } cases[] = {
        {"no rows", {}, {}, {}, nullptr, false, false, ""},
        {"switched on",
         {{"1"}},
         {{"2"}},
         {{"  Igazolom a fentieket.  "}},
         nullptr,
         true,
         true,
         "Igazolom a fentieket."},
        {"zero and blanks", {{"0"}}, {{"0"}}, {{"   "}}, nullptr, false, false, ""},
        {"the first row counts", {{"0"}, {"1"}}, {}, {}, nullptr, false, false, ""},
        {"a failing setting keeps its default", {{"1"}}, {{"1"}}, {}, "ChiefSignature", true, false, ""},
    };
    // Traced: "2" for ChiefSignature counts as on, like "1"; the note is trimmed of surrounding
    // spaces, and an all-blank note becomes empty; only the first of several rows is read; a
    // failing ChiefSignature query leaves it false while the other two settings are still read.
    for (const auto& c : cases) {
        FakeSqlSession slot;
        // The settings are read from a slot that is already open.
        slot.Open();
        slot.AnswerRows("DisableModifiedBy", c.disable);
        slot.AnswerRows("ChiefSignature", c.chief);
        slot.AnswerRows("CustomNote", c.note);
        if (c.failing != nullptr)
            slot.FailWhenContains(c.failing);
        const RegisterSettings settings = ReadRegisterSettings(slot);
        EXPECT_EQ(settings.withoutModifiedBy, c.withoutModifiedBy) << c.what;
        EXPECT_EQ(settings.chiefSignature, c.chiefSignature) << c.what;
        EXPECT_EQ(settings.customNote, c.customNote) << c.what;
    }
}

// Every row of a sheet spans its columns: ten for the heading and the worker's data, nine or ten for
// the rest as the modified-by column is left out or not, whichever signature lines stand. The note is
// the site's own setting and its markup stands as written.
TEST(AttendanceRegistersTest, EveryRowOfASheetSpansItsColumns) {
    const RegisterWorker worker{"Korvanta Kft.", 1, "Kovács Anna", "A-1", "Gyártás", "KH-10", "Nappalos"};
    // One day row with its totals; the last two day fields, 12 and Nagy Péter, print as "[12] Nagy
    // Péter" in the modified-by column.
    const ResultRow day({"2024-03-04", "2", "480", "-1", "30", "480", "450", "-30", "1", "12", "Nagy Péter"});
    const ResultRow totals({"30", "480", "450", "-30"});
    const struct {
        RegisterSettings settings;
        std::vector<int> widths;
    } cases[] = {
        // heading, data, header, day, total, two spacers, signatures
        {{false, false, ""}, {10, 10, 10, 10, 10, 10, 10, 10}},
        {{true, false, ""}, {10, 10, 9, 9, 9, 9, 9, 9}},
        // ... and the note before the spacers
        {{false, true, "Igazolom.<br><b>Kelt:</b> Budapest"}, {10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {{true, true, "Igazolom.<br><b>Kelt:</b> Budapest"}, {10, 10, 9, 9, 9, 9, 9, 9, 9}},
    };
    // Each case writes a real file and parses it back, so the widths come from the markup as the
    // HTML parser reads it.
    for (const auto& c : cases) {
        AttendanceRegisterSheet sheet(c.settings, worker, "2024-03-01 - 2024-03-31");
        sheet.AddDay(day);
        sheet.AddTotals(totals);
        TemporaryDirectory folder;
        ASSERT_TRUE(WriteReportFile(folder.FilePath("sheet.html"),
                                    AttendanceRegisterDocument(worker.SheetTitle(), sheet.Finish())));
        const HtmlTables tables = ReadHtmlTables(folder.FilePath("sheet.html"));
        EXPECT_TRUE(tables.ok) << tables.lines;
        EXPECT_EQ(RowWidths(tables.lines), c.widths) << tables.lines;
        EXPECT_EQ(tables.lines.find("Igazolom.") != std::string::npos, !c.settings.customNote.empty());
        // The note's <br> and <b> come back as parsed elements around quoted text, which shows
        // that its markup was not escaped.
        EXPECT_EQ(tables.lines.find(": <br>\"Igazolom.\"<br><b>\"Kelt:\"</b>\" Budapest\"\n") !=
                      std::string::npos,
                  !c.settings.customNote.empty())
            << tables.lines;
        // The signature caption appears only with chiefSignature, and the modifier's name only
        // while the modified-by column is kept.
        EXPECT_EQ(tables.lines.find("Vezető aláírása") != std::string::npos, c.settings.chiefSignature);
        EXPECT_EQ(tables.lines.find("\"[12] Nagy Péter\"") != std::string::npos,
                  !c.settings.withoutModifiedBy);
    }
}

TEST(AttendanceRegistersTest, SheetTitlesAndFileNames) {
    // The code in parentheses is left out when it is empty, as the second title shows.
    EXPECT_EQ((RegisterWorker{"", 1, "Kovács Anna", "A-1", "", "", ""}.SheetTitle()),
              "Kovács Anna (A-1) [1]");
    EXPECT_EQ((RegisterWorker{"", 42, "Szabó Ödön", "", "", "", ""}.SheetTitle()), "Szabó Ödön [42]");
    // Spaces in the period become underscores, and the name's prefix is spelled exactly as the
    // code spells it.
    EXPECT_EQ(CombinedRegisterFileName("2024-03-01 - 2024-03-31"),
              "_AllAttendaceRegisters_2024-03-01_-_2024-03-31.html");
}

TEST(AttendanceRegistersTest, RunWritesEverySheetAndTheCombinedFile) {
    // The main slot lists the workers, and the worker slot answers every worker's day and total
    // statements, so both sheets get the same two days.
    FakeSqlSession mainSlot;
    FakeSqlSession workerSlot;
    mainSlot.AnswerRows("GROUP BY w.userId", {{"", "1", "Kovács Anna", "A-1", "", "", ""},
                                              {"", "2", "Szabó Ödön", "", "", "", ""}});
    workerSlot.AnswerRows("dayofweek(w.date)",
                          {{"2024-03-02", "7", "-1", "-1", "0", "0", "0", "0", "0", "0", ""},
                           {"2024-03-04", "2", "480", "900", "0", "480", "-20", "-500", "9", "0", ""}});
    workerSlot.AnswerRows("sum(w.absenceMins)", {{"0", "480", "-20", "-500"}});
    ReportTestContext test(mainSlot, workerSlot);
    WriteAttendanceRegistersWith(test.Context());

    const std::string folder = "AttendaceRegister/2024-03-01 - 2024-03-31/";
    EXPECT_EQ(test.Files(),
              (std::vector<std::string>{folder + "Kovács Anna (A-1) [1].html", folder + "Szabó Ödön [2].html",
                                        folder + "_AllAttendaceRegisters_2024-03-01_-_2024-03-31.html"}));
    // The period folder is opened once, named without its trailing slash.
    EXPECT_EQ(test.OpenedPaths(),
              std::vector<std::string>{test.Root() + "/" + folder.substr(0, folder.size() - 1)});
    const HtmlTables all =
        ReadHtmlTables(test.Root() + "/" + folder + "_AllAttendaceRegisters_2024-03-01_-_2024-03-31.html");
    EXPECT_TRUE(all.ok) << all.lines;
    // The combined file declares windows-1250 and has a title that carries the period.
    EXPECT_EQ(
        all.lines.rfind("charset windows-1250\ntitle \"Összes jelenléti ív (2024-03-01 - 2024-03-31)\"\n", 0),
        0u);
    std::size_t sheets = 0;
    // Counts each outer attendance table by its parsed line; ++at steps past the match so it is
    // not found again, and a count of two means one sheet per worker.
    for (std::size_t at = 0;
         (at = all.lines.find("\ntable align=center cellpadding=0 cellspacing=0 class=attendance", at)) !=
         std::string::npos;
         ++at)
        ++sheets;
    EXPECT_EQ(sheets, 2u);
    // A Saturday without stamps in grey; a day of negative worked time in red; its weekday named.
    EXPECT_NE(all.lines.find("  tr bgcolor=#e0e0e0\n    td nowrap: \"2024-03-02\"\n    td: \"Szombat\"\n    "
                             "td align=right: \n"),
              std::string::npos)
        << all.lines;
    EXPECT_NE(all.lines.find("  tr style=color:red;\n    td nowrap: \"2024-03-04\"\n    td: \"Hétfő\"\n"),
              std::string::npos);
}

} // namespace

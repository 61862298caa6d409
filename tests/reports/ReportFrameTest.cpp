// What every report shares: the period, the restrictions and where they land in a statement, the
// duration formats, file names made of data, the writing of report files, the private temporary
// folder, the messages of a report that cannot start, and a written report the desktop cannot open.
#include "common/SystemTime.h"
#include "platform/core/Cp1250.h"
#include "platform/core/UserPaths.h"
#include "reports/AreaReport.h"
#include "reports/AttendanceRegisters.h"
#include "reports/AttendanceSummaryReport.h"
#include "reports/CompactSummaryReport.h"
#include "reports/ExternalServerReport.h"
#include "reports/GuestStatistics.h"
#include "reports/ReportFiles.h"
#include "reports/ReportFormats.h"
#include "reports/ReportRestrictions.h"
#include "reports/UsersInsideReport.h"
#include "reports/WorkerStatement.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/reports/SlotWatchingMessageBox.h"
#include "tests/support/FileContents.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestClock.h"
#include "tests/views/support/FakeSqlSession.h"

#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ReportPeriodTest, OneDayIsItsOwnPeriodAndAMissingPickerIsNow) {
    FilterBarSnapshot snapshot;
    snapshot.dateFrom = ReportTestDate(2024, 5, 6);
    snapshot.dateTo = ReportTestDate(2024, 5, 6);
    EXPECT_EQ(GetReportPeriod(snapshot).Text(), "2024-05-06 - 2024-05-06");

    // 2023-11-14 22:13:20 UTC; the local date is what the pickers would show.
    const TestClock clock(1'700'000'000);
    const ScopedEnvironment zone("TZ", "UTC");
    tzset();
    const ReportPeriod now = GetReportPeriod(FilterBarSnapshot{});
    EXPECT_EQ(now.Text(), "2023-11-14 - 2023-11-14");
    EXPECT_EQ(now.from.wHour, 22);
    EXPECT_EQ(ReportDayStart(now.from), "2023-11-14 00:00:00");
    EXPECT_EQ(ReportDayEnd(now.to), "2023-11-14 23:59:59");
}

TEST(ReportFormatsTest, Durations) {
    const struct {
        std::int32_t minutes;
        const char* signedText;
        const char* stampText;
    } cases[] = {
        {-75, "-1:15", "-1:15"}, {-30, "-0:30", "-0:30"}, {-1, "-0:01", ""},
        {0, "0:00", "0:00"},     {605, "10:05", "10:05"}, {INT_MIN, "-35791394:08", "-35791394:08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatSignedMinutes(c.minutes), c.signedText) << c.minutes;
        EXPECT_EQ(FormatStampMinutes(c.minutes), c.stampText) << c.minutes;
    }
    EXPECT_EQ(FormatSeconds(3725), "1:02:05");
    EXPECT_EQ(FormatSeconds(0), "0:00:00");
}

TEST(ReportRestrictionsTest, ValidatorAndFirm) {
    EXPECT_EQ(BuildValidatorRestriction(0, 0, "w.userId"),
              " AND (SRVCheckValidatorLevelByUser(0, w.userId) > 0) ");
    EXPECT_EQ(BuildValidatorRestriction(0xFFFFFFFF & ~kNoDepartmentRestrictionRight, 12, "u.id"),
              " AND (SRVCheckValidatorLevelByUser(12, u.id) > 0) ");
    EXPECT_EQ(BuildValidatorRestriction(kNoDepartmentRestrictionRight, 12, "w.userId"), "");
    EXPECT_EQ(BuildFirmRestriction(7, true), "u.firm = '7' AND ");
    EXPECT_EQ(BuildFirmRestriction(7, false), "firm = '7' AND ");
    EXPECT_EQ(BuildFirmRestriction(0, true), "");
}

// Where each restriction lands: the firm right after WHERE, the validator and then the list filter
// right before GROUP BY.
TEST(ReportRestrictionsTest, PlacesInTheWorkerStatement) {
    FakeSqlSession slot;
    ReportTestContext test(slot, slot);
    ReportContext& context = test.Context();
    context.user.firmId = 7;
    context.user.linkedUserId = 3;
    context.filterSql = " AND (u.name LIKE '%Kovács%') \n";
    EXPECT_EQ(
        WorkerStatement(context, "w.userId", "w.userId ASC"),
        "SELECT w.userId FROM `worktimelist` w LEFT JOIN `users` u ON w.userId = u.id LEFT JOIN `workgroups` "
        "wg ON w.workGroupId = wg.id LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `departments` dm ON "
        "u.department = dm.id WHERE u.firm = '7' AND w.date >= '2024-03-01' AND w.date <= '2024-03-31' AND "
        "((w.date >= u.validFrom AND w.date <= u.validTo) OR u.accessMode=2)  AND "
        "(SRVCheckValidatorLevelByUser(3, w.userId) > 0)  AND (u.name LIKE '%Kovács%') \nGROUP BY w.userId "
        "ORDER BY w.userId ASC");

    context.user = {};
    context.user.viewRights = kNoDepartmentRestrictionRight;
    context.filterSql.clear();
    const std::string unrestricted = WorkerStatement(context, "w.userId", "w.userId ASC");
    EXPECT_NE(unrestricted.find("WHERE w.date >= '2024-03-01'"), std::string::npos) << unrestricted;
    EXPECT_NE(unrestricted.find("OR u.accessMode=2) GROUP BY w.userId"), std::string::npos) << unrestricted;
}

TEST(ReportFilesTest, NamesMadeOfDataStayInTheirFolder) {
    const std::string longName(300, 'x');
    const std::string longAccented = std::string(200, 'a') + "ő" + std::string(60, 'b') + " [0000000042]";
    const struct {
        std::string stem;
        std::string expected;
    } cases[] = {
        {"Kovács Anna [0000000001]", "Kovács Anna [0000000001].html"},
        {"../x [0000000002]", ".._x [0000000002].html"},
        {"a/b\\c [0000000003]", "a_b_c [0000000003].html"},
        {"tab\there\nline\x7f", "tab_here_line_.html"},
        {"..", "__.html"},
        {"", "_.html"},
        {"<script>alert(1)</script>", "<script>alert(1)<_script>.html"},
        {longName, std::string(233, 'x') + "~" + std::string(16, 'x') + ".html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportFileName(c.stem, ".html"), c.expected) << c.stem;

    // Shortened on character boundaries, the id kept.
    const std::string shortened = ReportFileName(longAccented, ".html");
    EXPECT_LE(shortened.size(), kMaxFileNameBytes);
    EXPECT_EQ(shortened.substr(shortened.size() - 17), "[0000000042].html");
    EXPECT_EQ(plat::Cp1250ToUtf8(plat::Utf8ToCp1250(shortened)), shortened) << "no cut character";
}

TEST(ReportFilesTest, WritesTheDocumentInWindows1250AndReplacesTheOldFile) {
    TemporaryDirectory folder;
    const std::string path = folder.FilePath("riport.csv");
    ASSERT_TRUE(WriteReportFile(path, "első;"));
    ASSERT_TRUE(WriteReportFile(path, "Ő;ű\r\n"));
    EXPECT_EQ(ReadFile(path), "\xD5;\xFB\r\n");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the workers' personal data, the user's alone";
    EXPECT_FALSE(WriteReportFile(folder.FilePath("missing/riport.csv"), "x")) << "a folder that is not there";
}

// A file that cannot be written whole is a failure, and the file that stood there stays as it was.
TEST(ReportFilesTest, AShortWriteOrAFailedCommitLeavesTheOldFile) {
    TemporaryDirectory folder;
    const std::string path = folder.FilePath("riport.html");
    ASSERT_TRUE(WriteReportFile(path, "old"));

    // The file size limit cuts the write short (EFBIG instead of the signal).
    bool written = true;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        written = WriteReportFile(path, std::string(100000, 'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(path), "old");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"riport.html"}) << "nothing of the new file is left behind";

    // A folder where the file should go: the commit cannot replace it.
    std::filesystem::create_directory(folder.FilePath("taken.html"));
    EXPECT_FALSE(WriteReportFile(folder.FilePath("taken.html"), "x"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.FilePath("taken.html")));
}

// The fixed names of the reports go to a folder of the user's own, closed to others; one of that
// name that is a link is refused rather than followed.
TEST(ReportFilesTest, TheTemporaryFolderIsPrivate) {
    TemporaryDirectory base;
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", base.Path());
    const std::string folder = plat::UserTempDir();
    ASSERT_EQ(folder, base.FilePath("Korvanta"));
    struct stat info {};
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Left open by someone: closed again.
    chmod(folder.c_str(), 0777);
    EXPECT_EQ(plat::UserTempDir(), folder);
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A link in its place: the runtime folder is refused and the one under TMPDIR is taken.
    std::filesystem::remove(folder);
    TemporaryDirectory elsewhere;
    std::filesystem::create_directory_symlink(elsewhere.Path(), folder);
    const ScopedEnvironment temporary("TMPDIR", base.Path());
    EXPECT_EQ(plat::UserTempDir(), base.FilePath("korvanta-" + std::to_string(geteuid())));
    std::filesystem::remove(base.FilePath("korvanta-" + std::to_string(geteuid())));
    std::filesystem::create_directory_symlink(elsewhere.Path(),
                                              base.FilePath("korvanta-" + std::to_string(geteuid())));
    EXPECT_EQ(plat::UserTempDir(), "");
}

// A report the desktop has no program for is written all the same: the operator is told so in a box
// with the whole path of its file or folder, once every slot the report held is closed. A desktop that
// opens it tells nothing.
TEST(ReportOpeningTest, AReportNoProgramOpensIsToldWithWhereItIs) {
    const std::string fileText = "A riport elkészült, de nincs olyan program, amely megnyitná a fájlt:\n";
    const std::string folderText =
        "A riport elkészült az alábbi mappában, de nincs olyan program, amely megnyitná a mappát:\n";
    const struct {
        const char* what;
        std::function<void(ReportContext&)> run;
        // Under the private temporary folder, else under the report root.
        bool temporary;
        const char* name;
        bool folder;
    } cases[] = {
        {"users-inside list (a list of a fixed name)",
         [](ReportContext& c) { WriteUsersInsideReportWith(c, false); }, true, "KorvantaUserList.htm", false},
        {"external servers (a list of a fixed name, two slots)",
         [](ReportContext& c) {
             c.eventsViewActive = true;
             WriteExternalServerReportWith(c, nullptr);
         },
         true, "WRBServerReport.htm", false},
        {"guest statistics (a file under the root)", WriteGuestStatisticsWith, false,
         "KorvantaGuestStatistics_2024-03-01_00_00_00_-_2024-03-31_00_00_00.csv", false},
        {"area report (its folder)", WriteAreaReportWith, false, "AreaReport_2024-03-01 - 2024-03-31", true},
        {"attendance summary (its folder, two slots)",
         [](ReportContext& c) { WriteAttendanceSummaryReportWith(c, {}, false); }, false,
         "2024-03-01 - 2024-03-31", true},
    };
    for (const auto& c : cases) {
        for (const bool opens : {true, false}) {
            FakeSqlSession mainSlot;
            FakeSqlSession workerSlot;
            mainSlot.AnswerRows("GROUP BY w.userId", {{"1", "Anna", ""}});
            mainSlot.AnswerRows("FROM `users` WHERE", {{"1", "Anna", ""}});
            ReportTestContext test(mainSlot, workerSlot);
            test.SetOpenerSucceeds(opens);
            const SlotWatchingMessageBox box({&mainSlot, &workerSlot});
            c.run(test.Context());

            const std::string path = c.temporary ? test.TemporaryFile(c.name) : test.Root() + "/" + c.name;
            ASSERT_EQ(test.OpenedPaths(), std::vector<std::string>{path}) << c.what;
            EXPECT_TRUE(c.folder ? std::filesystem::is_directory(path)
                                 : std::filesystem::is_regular_file(path))
                << c.what;
            EXPECT_TRUE(test.Messages().empty()) << c.what;
            if (opens) {
                EXPECT_TRUE(box.Boxes().empty()) << c.what;
                continue;
            }
            ASSERT_EQ(box.Boxes().size(), 1u) << c.what;
            const plat::MessageRequest& request = box.Boxes()[0].request;
            EXPECT_EQ(request.text, (c.folder ? folderText : fileText) + path) << c.what;
            EXPECT_EQ(request.caption, "KorvantaClient") << c.what;
            EXPECT_EQ(request.icon, plat::MessageIcon::Warning) << c.what;
            EXPECT_FALSE(box.Boxes()[0].slotHeld) << c.what;
        }
    }
}

// A report of many files of which none could be written is no report: nothing opens, and no box
// says it was written; the message bar tells of the files missed.
TEST(ReportOpeningTest, AReportOfWhichNoFileWasWrittenIsNotOpened) {
    const struct {
        const char* what;
        std::function<void(ReportContext&)> run;
        FakeSqlSession::Rows workers;
        // Under the report root: the report's folder, or the one it goes into.
        const char* folder;
        const char* message;
    } cases[] = {
        {"attendance summary (a file per worker)",
         [](ReportContext& c) { WriteAttendanceSummaryReportWith(c, {}, false); },
         {{"1", "Anna", ""}},
         "2024-03-01 - 2024-03-31",
         "error: A riport 1 fájlját nem sikerült megírni."},
        {"compact summary (its CSV and legend)",
         [](ReportContext& c) { WriteCompactSummaryReportWith(c, false); },
         {{"1", "Anna", ""}},
         "CompactReports",
         "error: A riport 2 fájlját nem sikerült megírni."},
        {"attendance registers (a sheet per worker and all sheets)",
         WriteAttendanceRegistersWith,
         {{"Szerver", "1", "Anna", "", "", "", ""}},
         "AttendaceRegister",
         "error: A riport 2 fájlját nem sikerült megírni."},
    };
    for (const auto& c : cases) {
        FakeSqlSession mainSlot;
        FakeSqlSession workerSlot;
        mainSlot.AnswerRows("GROUP BY w.userId", c.workers);
        ReportTestContext test(mainSlot, workerSlot);
        test.SetOpenerSucceeds(false);
        // A file where that folder must go.
        std::filesystem::create_directories(test.Root());
        ASSERT_TRUE(std::ofstream(test.Root() + "/" + c.folder) << "not a folder") << c.what;
        const SlotWatchingMessageBox box({&mainSlot, &workerSlot});
        c.run(test.Context());
        EXPECT_TRUE(test.OpenedPaths().empty()) << c.what;
        EXPECT_TRUE(box.Boxes().empty()) << c.what;
        EXPECT_EQ(test.Messages(), std::vector<std::string>{c.message}) << c.what;
    }
}

} // namespace

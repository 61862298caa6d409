// A report of many files taking its folder's place: at every step of the commit the folder holds the
// last whole report or the new one, a failed step keeps the last one, a hidden folder that is no
// longer the one written is never put in place, a folder that cannot take the report is counted, and
// the hidden folders of runs that died are removed by the next run, never one a run still writes into.
#include "reports/StagedReportFolder.h"

#include "reports/AreaReport.h"
#include "reports/ReportFiles.h"
#include "tests/reports/FileSizeLimit.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/views/support/FakeSqlSession.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

const Files kOldReport = {{"index.html", "old index"},
                          {"[0000000001] A.html", "old A"},
                          {"[0000000002] B.html", "old B"},
                          {"jegyzet.txt", "the operator's own"}};
const Files kNewReport = {
    {"index.html", "new index"}, {"[0000000001] A.html", "new A"}, {"[0000000003] C.html", "new C"}};
// The new report with what it does not replace: the page it no longer has and the operator's note.
const Files kNewFolder = {{"index.html", "new index"},
                          {"[0000000001] A.html", "new A"},
                          {"[0000000002] B.html", "old B"},
                          {"[0000000003] C.html", "new C"},
                          {"jegyzet.txt", "the operator's own"}};

void PutFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// The files of a folder by name; nothing when there is no folder.
std::optional<Files> FolderFiles(const std::string& folder) {
    if (!fs::is_directory(fs::symlink_status(folder)))
        return std::nullopt;
    Files files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadFile(entry.path().string());
    return files;
}

void WriteFiles(const std::string& folder, const Files& files) {
    fs::create_directories(folder);
    for (const auto& [name, content] : files)
        PutFile(folder + "/" + name, content);
}

// The hidden entries beside the folder.
std::vector<std::string> HiddenIn(const std::string& parent) {
    std::vector<std::string> hidden;
    for (const auto& entry : fs::directory_iterator(parent)) {
        if (entry.path().filename().string().front() == '.')
            hidden.push_back(entry.path().filename().string());
    }
    std::sort(hidden.begin(), hidden.end());
    return hidden;
}

std::string StagingOf(const StagedReportFolder& staging) {
    return fs::path(staging.PathOf("x")).parent_path().string();
}

// Whatever a step fails or leaves, the folder is the last whole report or the new one (and, on a file
// system without the exchange, missing for the moment between two renames), and nothing hidden stays.
TEST(StagedReportFolderTest, EveryStepOfACommitLeavesAWholeReport) {
    const struct {
        const char* what;
        bool folderExists;
        bool exchangeSupported;
        // The rename that fails (EIO), counted from 1; 0 for none.
        int failingStep;
        bool committed;
    } cases[] = {
        {"the first report of the period: a rename", false, true, 0, true},
        {"the first report, its rename failing", false, true, 1, false},
        {"the folders exchanged", true, true, 0, true},
        {"the exchange failing", true, true, 1, false},
        {"no exchange on the file system: the old folder aside, the new one in", true, false, 0, true},
        {"no exchange, the old folder not moving aside", true, false, 1, false},
        {"no exchange, the new folder not taking the name: the old one back", true, false, 2, false},
    };
    for (const auto& c : cases) {
        TemporaryDirectory root;
        const std::string folder = root.FilePath("AreaReport_2024-03-01 - 2024-03-31");
        if (c.folderExists)
            WriteFiles(folder, kOldReport);
        const std::optional<Files> before = FolderFiles(folder);
        std::vector<std::optional<Files>> states;
        int steps = 0;
        const auto rename = [&](int parentFd, const char* from, const char* to, unsigned flags) {
            if (flags != 0 && !c.exchangeSupported) {
                errno = EINVAL;
                return -1;
            }
            if (++steps == c.failingStep) {
                errno = EIO;
                return -1;
            }
            const int result = StagedReportFolder::RenameInParent(parentFd, from, to, flags);
            states.push_back(FolderFiles(folder));
            return result;
        };
        bool committed = false;
        {
            StagedReportFolder staging(folder, rename);
            for (const auto& [name, content] : kNewReport)
                ASSERT_TRUE(WriteReportFile(staging.PathOf(name), content)) << c.what;
            committed = staging.Commit();
        }
        const std::optional<Files> after = c.folderExists ? kNewFolder : kNewReport;
        EXPECT_EQ(committed, c.committed) << c.what;
        EXPECT_EQ(FolderFiles(folder), c.committed ? after : before) << c.what;
        for (const std::optional<Files>& state : states) {
            const bool whole = state == before || state == after || (!c.exchangeSupported && !state);
            EXPECT_TRUE(whole) << c.what << ": a step left " << (state ? state->size() : 0) << " files";
        }
        EXPECT_TRUE(HiddenIn(root.Path()).empty()) << c.what;
    }
}

// A hidden folder that is gone, or holds something other than what the run wrote, is never put in
// place: the commit fails and the last whole report stays.
TEST(StagedReportFolderTest, AStagingFolderNoLongerTheOneWrittenIsAFailure) {
    const struct {
        const char* what;
        void (*change)(const std::string& staging);
    } cases[] = {
        {"removed", [](const std::string& staging) { fs::remove_all(staging); }},
        {"replaced by a file",
         [](const std::string& staging) {
             fs::remove_all(staging);
             PutFile(staging, "not a folder");
         }},
        {"replaced by another folder",
         [](const std::string& staging) {
             fs::remove_all(staging);
             WriteFiles(staging, {{"index.html", "someone else's"}});
         }},
    };
    for (const auto& c : cases) {
        TemporaryDirectory root;
        const std::string folder = root.FilePath("AreaReport_2024-03-01 - 2024-03-31");
        WriteFiles(folder, kOldReport);
        StagedReportFolder staging(folder);
        for (const auto& [name, content] : kNewReport)
            ASSERT_TRUE(WriteReportFile(staging.PathOf(name), content));
        c.change(StagingOf(staging));
        EXPECT_FALSE(staging.Commit()) << c.what;
        EXPECT_EQ(FolderFiles(folder), kOldReport) << c.what;
    }
}

// Runs the area report of two users into the test's root.
void RunAreaReport(ReportTestContext& test, FakeSqlSession& mainSlot) {
    mainSlot.AnswerRows("FROM `users` WHERE", {{"1", "Anna", ""}, {"2", "Béla", ""}});
    WriteAreaReportWith(test.Context());
}

// Every entry at and below the path, relative to it: a file with its content, a folder as "/", a link
// as "-> target".
Files Tree(const std::string& path) {
    Files tree;
    const auto describe = [&tree](const fs::path& entry, const std::string& name) {
        const fs::file_status status = fs::symlink_status(entry);
        tree[name] = fs::is_symlink(status)     ? "-> " + fs::read_symlink(entry).string()
                     : fs::is_directory(status) ? "/"
                                                : ReadFile(entry.string());
    };
    if (!fs::exists(fs::symlink_status(path)))
        return tree;
    describe(path, "");
    if (fs::is_directory(fs::symlink_status(path))) {
        for (const auto& entry : fs::recursive_directory_iterator(path))
            describe(entry.path(), fs::relative(entry.path(), path).string());
    }
    return tree;
}

// What stands where the report must go and cannot take it stays as it was; every file of the report
// counts as not written, and nothing is opened.
TEST(StagedReportFolderTest, AFolderThatCannotTakeTheReportIsCounted) {
    const struct {
        const char* what;
        void (*place)(const std::string& folder, const std::string& elsewhere);
    } cases[] = {
        {"a folder of a page's name in it",
         [](const std::string& folder, const std::string&) {
             WriteFiles(folder, {{"index.html", "old index"}});
             WriteFiles(folder + "/[0000000001] Anna.html", {{"sajat.txt", "kept"}});
         }},
        {"a file where the folder must be",
         [](const std::string& folder, const std::string&) { PutFile(folder, "not a folder"); }},
        {"a link where the folder must be",
         [](const std::string& folder, const std::string& elsewhere) {
             WriteFiles(elsewhere, {{"index.html", "elsewhere"}});
             fs::create_directory_symlink(elsewhere, folder);
         }},
    };
    for (const auto& c : cases) {
        FakeSqlSession mainSlot;
        FakeSqlSession unused;
        ReportTestContext test(mainSlot, unused);
        TemporaryDirectory elsewhere;
        const std::string folder = test.Root() + "/AreaReport_2024-03-01 - 2024-03-31";
        fs::create_directories(test.Root());
        c.place(folder, elsewhere.FilePath("report"));
        const Files before = Tree(folder);
        const Files elsewhereBefore = Tree(elsewhere.Path());
        RunAreaReport(test, mainSlot);
        EXPECT_EQ(test.Messages(),
                  std::vector<std::string>{"error: A riport 3 fájlját nem sikerült megírni."})
            << c.what;
        EXPECT_TRUE(test.OpenedPaths().empty()) << c.what;
        EXPECT_EQ(Tree(folder), before) << c.what;
        EXPECT_EQ(Tree(elsewhere.Path()), elsewhereBefore) << c.what;
        EXPECT_TRUE(HiddenIn(test.Root()).empty()) << c.what;
    }
}

// A report with a file not written is no whole report: the last one stays, and every file of the run
// counts as not written. Here the index, the largest file, meets the file size limit.
TEST(StagedReportFolderTest, AFileNotWrittenKeepsTheLastReport) {
    FakeSqlSession mainSlot;
    FakeSqlSession unused;
    ReportTestContext test(mainSlot, unused);
    const std::string folder = test.Root() + "/AreaReport_2024-03-01 - 2024-03-31";
    WriteFiles(folder, kOldReport);
    std::vector<std::vector<std::string>> users;
    for (int id = 1; id <= 100; ++id)
        users.push_back({std::to_string(id), "U" + std::to_string(id), ""});
    mainSlot.AnswerRows("FROM `users` WHERE", users);

    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        WriteAreaReportWith(test.Context());
    }

    EXPECT_EQ(test.Messages(), std::vector<std::string>{"error: A riport 101 fájlját nem sikerült megírni."});
    EXPECT_EQ(FolderFiles(folder), kOldReport);
    EXPECT_TRUE(test.OpenedPaths().empty());
    EXPECT_TRUE(HiddenIn(test.Root()).empty());
}

// A hidden folder that a run which died left behind goes at the next run, with what is in it (a link
// in it is removed, not followed). Kept: the folder of a run still writing (its lock held, however old
// it looks), one made a moment ago, another period's, and a link of such a name.
TEST(StagedReportFolderTest, TheNextRunRemovesWhatRunsThatDiedLeftBehind) {
    FakeSqlSession mainSlot;
    FakeSqlSession unused;
    ReportTestContext test(mainSlot, unused);
    TemporaryDirectory outside;
    PutFile(outside.FilePath("megmarad.txt"), "outside");
    const std::string root = test.Root();
    const std::string folder = root + "/AreaReport_2024-03-01 - 2024-03-31";
    const auto aged =
        fs::file_time_type::clock::now() - StagedReportFolder::kLeftBehindAge - std::chrono::hours(1);

    const StagedReportFolder running(folder);
    ASSERT_TRUE(WriteReportFile(running.PathOf("index.html"), "still being written"));
    const std::string runningName = fs::path(StagingOf(running)).filename().string();
    fs::last_write_time(StagingOf(running), aged);

    const std::string dead = ".AreaReport_2024-03-01 - 2024-03-31.dead01";
    WriteFiles(root + "/" + dead, {{"[0000000001] Anna.html", "a page of a run that died"}});
    fs::create_directory_symlink(outside.Path(), root + "/" + dead + "/kifele");
    fs::last_write_time(root + "/" + dead, aged);
    const std::string fresh = ".AreaReport_2024-03-01 - 2024-03-31.fresh1";
    WriteFiles(root + "/" + fresh, {{"index.html", "made a moment ago"}});
    const std::string otherPeriod = ".AreaReport_2024-02-01 - 2024-02-29.old001";
    WriteFiles(root + "/" + otherPeriod, {{"index.html", "another period's"}});
    fs::last_write_time(root + "/" + otherPeriod, aged);
    const std::string link = ".AreaReport_2024-03-01 - 2024-03-31.link01";
    fs::create_directory_symlink(outside.Path(), root + "/" + link);

    RunAreaReport(test, mainSlot);
    EXPECT_TRUE(test.Messages().empty());
    std::vector<std::string> kept = {fresh, link, otherPeriod, runningName};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(HiddenIn(root), kept);
    EXPECT_EQ(ReadFile(running.PathOf("index.html")), "still being written");
    EXPECT_EQ(Tree(outside.Path()), (Files{{"", "/"}, {"megmarad.txt", "outside"}}));
    EXPECT_EQ(FolderFiles(folder)->size(), 3u) << "the run's own report is in place";
}

} // namespace

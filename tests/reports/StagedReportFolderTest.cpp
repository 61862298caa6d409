// A report of many files taking its folder's place: at every step of the commit the folder holds the
// last whole report or the new one, and what the operator keeps in it or beside it (files, folders, a
// folder a browser saved, hidden folders of their own) is never lost, whether a step fails or the
// program stops between two; a hidden folder that is no longer the one written is never put in place;
// a report not put in place is told in a box that says why; and what runs that died left behind is put
// back and removed by the next run, never a folder the program did not make for staging.
#include "reports/StagedReportFolder.h"

#include "platform/qt/IMessageBox.h"
#include "reports/AreaReport.h"
#include "reports/ReportFiles.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/reports/SlotWatchingMessageBox.h"
#include "tests/support/FileContents.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/views/support/FakeSqlSession.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Entries at and below a path, relative to it: a file with its content, a folder as "/", a link as
// "-> target"; the path itself is "".
using Tree = std::map<std::string, std::string>;

const std::string kPeriodFolder = "AreaReport_2024-03-01 - 2024-03-31";
const Tree kOldReport = {{"", "/"},
                         {"index.html", "old index"},
                         {"[0000000001] A.html", "old A"},
                         {"[0000000002] B.html", "old B"},
                         {"jegyzet.txt", "the operator's own"},
                         {"sajat", "/"},
                         {"sajat/level.txt", "in a folder of the operator's"},
                         {"index_files", "/"},
                         {"index_files/kep.png", "saved by a browser beside the page"}};
const Tree kNewReport = {
    {"index.html", "new index"}, {"[0000000001] A.html", "new A"}, {"[0000000003] C.html", "new C"}};
// The new report with what it does not replace: the page it no longer has and the operator's own.
const Tree kNewFolder = {{"", "/"},
                         {"index.html", "new index"},
                         {"[0000000001] A.html", "new A"},
                         {"[0000000002] B.html", "old B"},
                         {"[0000000003] C.html", "new C"},
                         {"jegyzet.txt", "the operator's own"},
                         {"sajat", "/"},
                         {"sajat/level.txt", "in a folder of the operator's"},
                         {"index_files", "/"},
                         {"index_files/kep.png", "saved by a browser beside the page"}};
// A hidden folder of the operator's beside the report, of a name like the program's staging folders.
const std::string kOperatorsHidden = "." + kPeriodFolder + ".backup";
const Tree kOperatorsHiddenTree = {{"", "/"}, {"index.html", "the operator's copy"}};

void PutFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Describes the entry at `path` under `name`, and what a folder holds under the names of its entries (a
// link is never followed, and keeps the name it has).
void Describe(const fs::path& path, const std::string& name, Tree& tree) {
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) {
        tree[name] = "-> " + fs::read_symlink(path).string();
    } else if (fs::is_directory(status)) {
        tree[name] = "/";
        for (const auto& entry : fs::directory_iterator(path)) {
            const std::string own = entry.path().filename().string();
            Describe(entry.path(), name.empty() ? own : name + "/" + own, tree);
        }
    } else {
        tree[name] = ReadFile(path.string());
    }
}

Tree TreeOf(const std::string& path) {
    Tree tree;
    if (fs::exists(fs::symlink_status(path)))
        Describe(path, "", tree);
    return tree;
}

void WriteTree(const std::string& path, const Tree& tree) {
    fs::create_directories(path);
    for (const auto& [name, content] : tree) {
        if (content == "/")
            fs::create_directories(path + "/" + name);
        else if (content.rfind("-> ", 0) == 0)
            fs::create_symlink(content.substr(3), path + "/" + name);
        else if (!name.empty())
            PutFile(path + "/" + name, content);
    }
}

// The report's files directly in the folder (its pages and index, and the operator's note); nothing
// when there is no folder.
std::optional<Tree> ReportFiles(const std::string& folder) {
    if (!fs::is_directory(fs::symlink_status(folder)))
        return std::nullopt;
    Tree files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (fs::is_regular_file(fs::symlink_status(entry.path())))
            files[entry.path().filename().string()] = ReadFile(entry.path().string());
    }
    return files;
}

// The same of a tree made by TreeOf.
std::optional<Tree> FilesOf(const Tree& tree) {
    if (tree.empty())
        return std::nullopt;
    Tree files;
    for (const auto& [name, content] : tree) {
        if (!name.empty() && content != "/" && name.find('/') == std::string::npos)
            files[name] = content;
    }
    return files;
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

// Dates a folder and the folders in it back past the age of what runs leave behind.
void Age(const std::string& path) {
    const auto aged =
        fs::file_time_type::clock::now() - StagedReportFolder::kLeftBehindAge - std::chrono::hours(1);
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        if (fs::is_directory(fs::symlink_status(entry.path())))
            fs::last_write_time(entry.path(), aged);
    }
    fs::last_write_time(path, aged);
}

// The report's own folder inside the hidden folder, where its files are written.
std::string ReportFolderOf(const StagedReportFolder& staging) {
    return fs::path(staging.PathOf("x")).parent_path().string();
}

std::string HiddenFolderOf(const StagedReportFolder& staging) {
    return fs::path(ReportFolderOf(staging)).parent_path().string();
}

void WriteReport(const StagedReportFolder& staging, const Tree& files) {
    for (const auto& [name, content] : files)
        ASSERT_TRUE(WriteReportFile(staging.PathOf(name), content)) << name;
}

// Runs `run` in a process of its own that ends as a program stopped there would: no destructor runs,
// and the lock of its hidden folder ends with the process.
void InAProgramThatStops(const std::function<void()>& run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        run();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program ended otherwise: " << status;
}

// A rename that, like a file system without the exchange, refuses every flag; the others as given.
int RenameWithoutFlags(int fromFd, const char* from, int toFd, const char* to, unsigned flags) {
    if (flags != 0) {
        errno = EINVAL;
        return -1;
    }
    return StagedReportFolder::RenameAt(fromFd, from, toFd, to, 0);
}

// Whatever a step fails or leaves, the folder holds the last whole report or the new one (and, on a file
// system without the exchange, is missing for the moment between two renames); the operator's files,
// folders and hidden folder end where they were, and nothing of the run stays hidden.
TEST(StagedReportFolderTest, EveryStepOfACommitLeavesAWholeReportAndLosesNothingOfTheOperators) {
    const struct {
        const char* what;
        bool folderExists;
        bool exchangeSupported;
        // The renames that fail (EIO), counted from 1; 0 for none.
        int failingStep;
        bool committed;
    } cases[] = {
        {"the first report of the period: a rename", false, true, 0, true},
        {"the first report, its rename failing", false, true, 1, false},
        {"the folders exchanged, the operator's folders along", true, true, 0, true},
        {"an operator's folder not going along: the one gone along back", true, true, 2, false},
        {"the exchange failing: the operator's folders back", true, true, 3, false},
        {"no exchange on the file system: the old folder aside, the new one in", true, false, 0, true},
        {"no exchange, the old folder not moving aside", true, false, 3, false},
        {"no exchange, the new folder not taking the name: the old one back", true, false, 4, false},
    };
    for (const auto& c : cases) {
        TemporaryDirectory root;
        const std::string folder = root.FilePath(kPeriodFolder);
        if (c.folderExists)
            WriteTree(folder, kOldReport);
        WriteTree(root.FilePath(kOperatorsHidden), kOperatorsHiddenTree);
        Age(root.FilePath(kOperatorsHidden));
        const Tree before = TreeOf(folder);
        Tree after = kNewFolder;
        if (!c.folderExists) {
            after = kNewReport;
            after[""] = "/";
        }
        std::vector<std::optional<Tree>> states;
        int steps = 0;
        const auto rename = [&](int fromFd, const char* from, int toFd, const char* to, unsigned flags) {
            if (flags != 0 && !c.exchangeSupported)
                return RenameWithoutFlags(fromFd, from, toFd, to, flags);
            if (++steps == c.failingStep) {
                errno = EIO;
                return -1;
            }
            const int result = StagedReportFolder::RenameAt(fromFd, from, toFd, to, flags);
            states.push_back(ReportFiles(folder));
            return result;
        };
        bool committed = false;
        {
            StagedReportFolder staging(folder, rename);
            WriteReport(staging, kNewReport);
            committed = staging.Commit();
            EXPECT_EQ(staging.WhyNotInPlace().empty(), c.committed)
                << c.what << ": " << staging.WhyNotInPlace();
        }
        EXPECT_EQ(committed, c.committed) << c.what;
        EXPECT_EQ(TreeOf(folder), c.committed ? after : before) << c.what;
        for (const std::optional<Tree>& state : states) {
            const bool whole =
                state == FilesOf(before) || state == FilesOf(after) || (!c.exchangeSupported && !state);
            EXPECT_TRUE(whole) << c.what << ": a step left " << (state ? state->size() : 0) << " files";
        }
        EXPECT_EQ(HiddenIn(root.Path()), std::vector<std::string>{kOperatorsHidden}) << c.what;
        EXPECT_EQ(TreeOf(root.FilePath(kOperatorsHidden)), kOperatorsHiddenTree) << c.what;
    }
}

// Where the file system has no exchange, the old report lies hidden between the two renames. Should the
// rename back fail as well, or the program stop there, the next run puts it back under its name, with
// the operator's files and folders, before it writes anything; so too the operator's folders a run that
// stopped before its exchange had moved along.
TEST(StagedReportFolderTest, AnOldReportLeftHiddenByTheSwapIsPutBackByTheNextRun) {
    const struct {
        const char* what;
        bool exchangeSupported;
        // From this rename on, every rename fails (EIO); 0 for none.
        int failingFrom;
        // The program stops at this rename, before it is made; 0 for none.
        int stopsAt;
    } cases[] = {
        {"no exchange, the new folder not taking the name and the old one not moving back", false, 4, 0},
        {"no exchange, the program stopped between the two renames", false, 0, 4},
        {"the program stopped before the exchange, the operator's folders moved along", true, 0, 3},
        {"the program stopped while moving the operator's folders along", true, 0, 2},
    };
    for (const auto& c : cases) {
        TemporaryDirectory root;
        const std::string folder = root.FilePath(kPeriodFolder);
        WriteTree(folder, kOldReport);
        int steps = 0;
        const auto rename = [&](int fromFd, const char* from, int toFd, const char* to, unsigned flags) {
            if (flags != 0 && !c.exchangeSupported)
                return RenameWithoutFlags(fromFd, from, toFd, to, flags);
            ++steps;
            if (steps == c.stopsAt)
                ::_exit(0);
            if (c.failingFrom != 0 && steps >= c.failingFrom) {
                errno = EIO;
                return -1;
            }
            return StagedReportFolder::RenameAt(fromFd, from, toFd, to, flags);
        };
        const auto run = [&] {
            StagedReportFolder staging(folder, rename);
            WriteReport(staging, kNewReport);
            if (staging.Commit())
                ADD_FAILURE() << c.what << ": committed";
        };
        if (c.stopsAt != 0)
            InAProgramThatStops(run);
        else
            run();
        ASSERT_NE(TreeOf(folder), kOldReport) << c.what << ": the fault did not show";

        {
            StagedReportFolder next(folder);
            EXPECT_EQ(TreeOf(folder), kOldReport) << c.what << ": put back before the next run writes";
            WriteReport(next, kNewReport);
            EXPECT_TRUE(next.Commit()) << c.what << ": " << next.WhyNotInPlace();
        }
        EXPECT_EQ(TreeOf(folder), kNewFolder) << c.what;
    }
}

// What the operator saves into the folder while the report takes its place, once its entries went along
// and before the swap (a page saved from the browser with its folder, a link), goes into the new report
// with the rest, and the old report's pages go; with the exchange and with the two renames of file
// systems without it. An entry that cannot go at once stays hidden, and the next run puts it there.
TEST(StagedReportFolderTest, WhatIsSavedIntoTheFolderDuringTheSwapGoesIntoTheNewReport) {
    const Tree saved = {{"mentett.html", "saved from the browser during the swap"},
                        {"mentett_files", "/"},
                        {"mentett_files/kep.png", "its picture"},
                        {"hivatkozas", "-> index.html"}};
    const struct {
        const char* what;
        bool exchangeSupported;
        bool savedPageGoesLater;
    } cases[] = {
        {"exchanged", true, false},
        {"no exchange: moved aside, then the new one in", false, false},
        {"exchanged, the saved page not moving at once", true, true},
        {"no exchange, the saved page not moving at once", false, true},
    };
    for (const auto& c : cases) {
        TemporaryDirectory root;
        const std::string folder = root.FilePath(kPeriodFolder);
        WriteTree(folder, kOldReport);
        bool savedYet = false;
        bool pageRefused = false;
        const auto rename = [&](int fromFd, const char* from, int toFd, const char* to, unsigned flags) {
            // The swap: the exchange, or the old folder moving aside.
            if (!savedYet && (flags == RENAME_EXCHANGE || from == kPeriodFolder)) {
                WriteTree(folder, saved);
                savedYet = true;
            }
            if (c.savedPageGoesLater && !pageRefused && std::string(from) == "mentett.html") {
                pageRefused = true;
                errno = EIO;
                return -1;
            }
            if (flags != 0 && !c.exchangeSupported)
                return RenameWithoutFlags(fromFd, from, toFd, to, flags);
            return StagedReportFolder::RenameAt(fromFd, from, toFd, to, flags);
        };
        {
            StagedReportFolder staging(folder, rename);
            WriteReport(staging, kNewReport);
            EXPECT_TRUE(staging.Commit()) << c.what << ": " << staging.WhyNotInPlace();
        }
        ASSERT_TRUE(savedYet) << c.what;
        Tree expected = kNewFolder;
        expected.insert(saved.begin(), saved.end());
        if (c.savedPageGoesLater) {
            EXPECT_EQ(pageRefused, true) << c.what;
            EXPECT_EQ(HiddenIn(root.Path()).size(), 1u) << c.what << ": the hidden folder keeps the page";
            Tree withoutPage = expected;
            withoutPage.erase("mentett.html");
            EXPECT_EQ(TreeOf(folder), withoutPage) << c.what;
            const StagedReportFolder next(folder);
        }
        EXPECT_EQ(TreeOf(folder), expected) << c.what;
        // A hidden folder left for the next run goes once it is old; nothing else of the run stays.
        EXPECT_EQ(HiddenIn(root.Path()).size(), c.savedPageGoesLater ? 1u : 0u) << c.what;
    }
}

// A hidden folder that is gone, or holds something other than what the run wrote, is never put in place,
// whether the period has a report or not: the commit fails and the folder stays as it was.
TEST(StagedReportFolderTest, AStagingFolderNoLongerTheOneWrittenIsAFailure) {
    const struct {
        const char* what;
        void (*change)(const std::string& path);
    } changes[] = {
        {"removed", [](const std::string& path) { fs::remove_all(path); }},
        {"replaced by a file",
         [](const std::string& path) {
             fs::remove_all(path);
             PutFile(path, "not a folder");
         }},
        {"replaced by another folder",
         [](const std::string& path) {
             fs::remove_all(path);
             WriteTree(path, {{"index.html", "someone else's"},
                              {"report", "/"},
                              {"report/index.html", "someone else's"}});
         }},
    };
    for (const auto& change : changes) {
        for (const bool hiddenFolderItself : {false, true}) {
            for (const bool folderExists : {false, true}) {
                const std::string what =
                    std::string(change.what) +
                    (hiddenFolderItself ? ": the hidden folder" : ": its report folder") +
                    (folderExists ? ", the period's report there" : ", no report yet");
                TemporaryDirectory root;
                const std::string folder = root.FilePath(kPeriodFolder);
                if (folderExists)
                    WriteTree(folder, kOldReport);
                const Tree before = TreeOf(folder);
                StagedReportFolder staging(folder);
                WriteReport(staging, kNewReport);
                change.change(hiddenFolderItself ? HiddenFolderOf(staging) : ReportFolderOf(staging));
                EXPECT_FALSE(staging.Commit()) << what;
                EXPECT_NE(staging.WhyNotInPlace().find("megváltoztatták vagy törölték"), std::string::npos)
                    << what;
                EXPECT_EQ(TreeOf(folder), before) << what;
            }
        }
    }
}

// An old folder that cannot be listed cannot go along whole: the last report stays, and why is told.
TEST(StagedReportFolderTest, AnOldFolderThatCannotBeListedKeepsTheLastReport) {
    TemporaryDirectory root;
    const std::string folder = root.FilePath(kPeriodFolder);
    WriteTree(folder, kOldReport);
    const auto unlisted = [](int) { return std::optional<std::vector<std::string>>(); };
    {
        StagedReportFolder staging(folder, StagedReportFolder::RenameAt, unlisted);
        WriteReport(staging, kNewReport);
        EXPECT_FALSE(staging.Commit());
        EXPECT_EQ(staging.WhyNotInPlace(), "Az előző riport mappájának tartalmát nem sikerült kiolvasni.");
    }
    EXPECT_EQ(TreeOf(folder), kOldReport);
    EXPECT_TRUE(HiddenIn(root.Path()).empty());
}

// Runs the area report of two users into the test's root.
void RunAreaReport(ReportTestContext& test, FakeSqlSession& mainSlot) {
    mainSlot.AnswerRows("FROM `users` WHERE", {{"1", "Anna", ""}, {"2", "Béla", ""}});
    WriteAreaReportWith(test.Context());
}

// The area report made again, as the operator makes it, with what the operator put into its folder and
// beside it since: a note, a folder of their own, the folder a browser saved beside a page, a hidden
// folder of a name like the program's. The new report is in place and opened, all of it kept.
TEST(StagedReportFolderTest, TheAreaReportMadeAgainKeepsWhatTheOperatorPutInItsFolderAndBesideIt) {
    FakeSqlSession mainSlot;
    FakeSqlSession unused;
    ReportTestContext test(mainSlot, unused);
    const SlotWatchingMessageBox box({&mainSlot});
    const std::string folder = test.Root() + "/" + kPeriodFolder;
    RunAreaReport(test, mainSlot);
    ASSERT_EQ(test.OpenedPaths(), std::vector<std::string>{folder});
    const Tree first = TreeOf(folder);
    ASSERT_EQ(first.size(), 4u) << "the folder, two pages and the index";

    const Tree operators = {{"jegyzet.txt", "the operator's own"},
                            {"sajat", "/"},
                            {"sajat/level.txt", "in a folder of the operator's"},
                            {"index_files", "/"},
                            {"index_files/kep.png", "saved by a browser beside the page"}};
    WriteTree(folder, operators);
    WriteTree(test.Root() + "/" + kOperatorsHidden, kOperatorsHiddenTree);
    Age(test.Root() + "/" + kOperatorsHidden);
    RunAreaReport(test, mainSlot);

    EXPECT_EQ(test.OpenedPaths(), (std::vector<std::string>{folder, folder}));
    EXPECT_TRUE(box.Boxes().empty());
    EXPECT_TRUE(test.Messages().empty());
    Tree expected = first;
    expected.insert(operators.begin(), operators.end());
    EXPECT_EQ(TreeOf(folder), expected);
    EXPECT_EQ(HiddenIn(test.Root()), std::vector<std::string>{kOperatorsHidden});
    EXPECT_EQ(TreeOf(test.Root() + "/" + kOperatorsHidden), kOperatorsHiddenTree);
}

// What stands where the report must go and cannot take it stays as it was, and nothing is opened: a
// box, shown once the report's slot is closed, says why the new report is not in place and, where the
// folder holds the last report, that it was kept.
TEST(StagedReportFolderTest, AReportNotPutInPlaceIsToldInABoxThatSaysWhy) {
    const std::string notInPlace = "Az új terület összesítő riport nem került a helyére.\n";
    const struct {
        const char* what;
        void (*place)(const std::string& folder, const std::string& elsewhere);
        const char* why;
        bool lastReportKept;
    } cases[] = {
        {"a folder of a page's name in it",
         [](const std::string& folder, const std::string&) {
             WriteTree(folder, {{"index.html", "old index"},
                                {"[0000000001] Anna.html", "/"},
                                {"[0000000001] Anna.html/sajat.txt", "kept"}});
         },
         "Az előző riport mappájában lévő almappa nem vihető át az új riportba, mert az új riport egyik "
         "oldalának is ez a neve: [0000000001] Anna.html",
         true},
        {"a file where the folder must be",
         [](const std::string& folder, const std::string&) { PutFile(folder, "not a folder"); },
         "A riport mappájának helyén nem mappa áll, hanem fájl vagy hivatkozás.", false},
        {"a link where the folder must be",
         [](const std::string& folder, const std::string& elsewhere) {
             WriteTree(elsewhere, {{"index.html", "elsewhere"}});
             fs::create_directory_symlink(elsewhere, folder);
         },
         "A riport mappájának helyén nem mappa áll, hanem fájl vagy hivatkozás.", false},
    };
    for (const auto& c : cases) {
        FakeSqlSession mainSlot;
        FakeSqlSession unused;
        ReportTestContext test(mainSlot, unused);
        const SlotWatchingMessageBox box({&mainSlot});
        TemporaryDirectory elsewhere;
        const std::string folder = test.Root() + "/" + kPeriodFolder;
        fs::create_directories(test.Root());
        c.place(folder, elsewhere.FilePath("report"));
        const Tree before = TreeOf(folder);
        const Tree elsewhereBefore = TreeOf(elsewhere.Path());
        RunAreaReport(test, mainSlot);
        ASSERT_EQ(box.Boxes().size(), 1u) << c.what;
        const plat::MessageRequest& request = box.Boxes()[0].request;
        EXPECT_EQ(request.text,
                  notInPlace + c.why +
                      (c.lastReportKept ? "\n\nA mappában az előző riport maradt meg:\n" + folder : ""))
            << c.what;
        EXPECT_EQ(request.caption, "KorvantaClient") << c.what;
        EXPECT_EQ(request.icon, plat::MessageIcon::Warning) << c.what;
        EXPECT_FALSE(box.Boxes()[0].slotHeld) << c.what;
        EXPECT_TRUE(test.Messages().empty()) << c.what;
        EXPECT_TRUE(test.OpenedPaths().empty()) << c.what;
        EXPECT_EQ(TreeOf(folder), before) << c.what;
        EXPECT_EQ(TreeOf(elsewhere.Path()), elsewhereBefore) << c.what;
        EXPECT_TRUE(HiddenIn(test.Root()).empty()) << c.what;
    }
}

// A report with a file not written is no whole report: the last one stays, and the box tells how many
// files were missed. Here the index, the largest file, meets the file size limit.
TEST(StagedReportFolderTest, AFileNotWrittenKeepsTheLastReport) {
    FakeSqlSession mainSlot;
    FakeSqlSession unused;
    ReportTestContext test(mainSlot, unused);
    const SlotWatchingMessageBox box({&mainSlot});
    const std::string folder = test.Root() + "/" + kPeriodFolder;
    WriteTree(folder, kOldReport);
    std::vector<std::vector<std::string>> users;
    for (int id = 1; id <= 100; ++id)
        users.push_back({std::to_string(id), "U" + std::to_string(id), ""});
    mainSlot.AnswerRows("FROM `users` WHERE", users);

    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        WriteAreaReportWith(test.Context());
    }

    ASSERT_EQ(box.Boxes().size(), 1u);
    EXPECT_EQ(box.Boxes()[0].request.text,
              "Az új terület összesítő riport nem került a helyére.\nA riport 1 fájlját "
              "nem sikerült megírni.\n\nA mappában az előző riport maradt meg:\n" +
                  folder);
    EXPECT_FALSE(box.Boxes()[0].slotHeld);
    EXPECT_EQ(TreeOf(folder), kOldReport);
    EXPECT_TRUE(test.OpenedPaths().empty());
    EXPECT_TRUE(HiddenIn(test.Root()).empty());
}

// Leaves the hidden folder of a run for `folder` that stopped once it had written a page, with `inside`
// put into its report as a run moves the operator's folders along; gives its name.
std::string LeaveARunThatStopped(const std::string& folder, const Tree& inside = {}) {
    const std::string parent = fs::path(folder).parent_path().string();
    fs::create_directories(parent);
    const std::vector<std::string> before = HiddenIn(parent);
    InAProgramThatStops([&] {
        StagedReportFolder staging(folder);
        WriteReportFile(staging.PathOf("[0000000001] Anna.html"), "a page of a run that stopped");
        WriteTree(ReportFolderOf(staging), inside);
        ::_exit(0);
    });
    std::vector<std::string> added;
    for (const std::string& name : HiddenIn(parent)) {
        if (std::find(before.begin(), before.end(), name) == before.end())
            added.push_back(name);
    }
    EXPECT_EQ(added.size(), 1u);
    return added.empty() ? std::string() : added[0];
}

// The hidden folders of runs that stopped go at the next run once they are old, of every period's
// report, with what is in them (a link in them is removed, not followed). Kept: the folder of a run still
// writing (its lock held, however old it looks), one of a run that stopped a moment ago, hidden folders
// the program did not make (the operator's, though named like its own, or marked through a link), a
// link of such a name, whatever it leads to, and one holding a folder of the operator's that cannot go
// back.
TEST(StagedReportFolderTest, TheNextRunRemovesOnlyWhatRunsThatStoppedLeftBehind) {
    FakeSqlSession mainSlot;
    FakeSqlSession unused;
    ReportTestContext test(mainSlot, unused);
    TemporaryDirectory outside;
    PutFile(outside.FilePath("megmarad.txt"), "outside");
    const std::string root = test.Root();
    const std::string folder = root + "/" + kPeriodFolder;
    WriteTree(folder, {{"index.html", "old index"}});

    const std::string stopped = LeaveARunThatStopped(folder);
    fs::create_directory_symlink(outside.Path(), root + "/" + stopped + "/report/kifele");
    const std::string otherPeriod = LeaveARunThatStopped(root + "/AreaReport_2024-02-01 - 2024-02-29");
    const std::string aMomentAgo = LeaveARunThatStopped(root + "/AreaReport_2024-01-01 - 2024-01-31");
    // A run that stopped beside another folder of that name, with a folder of the operator's moved
    // along: were the link followed, it would be taken for a run of this root.
    TemporaryDirectory linked;
    const std::string linkedRun = LeaveARunThatStopped(
        linked.FilePath(kPeriodFolder), {{"sajat", "/"}, {"sajat/level.txt", "the operator's"}});
    Age(linked.FilePath(linkedRun));
    const Tree linkedBefore = TreeOf(linked.Path());
    const std::string link = "." + kPeriodFolder + ".link01";
    fs::create_directory_symlink(linked.FilePath(linkedRun), root + "/" + link);
    WriteTree(root + "/" + kOperatorsHidden, kOperatorsHiddenTree);
    const std::string unmarked = "." + kPeriodFolder + ".x7Rq2z";
    WriteTree(root + "/" + unmarked, {{"", "/"}, {"index.html", "a hidden folder of no run"}});
    // One marked through a link to a file that names the report folder: the mark must be its own file.
    PutFile(outside.FilePath("jel"), kPeriodFolder + "\n");
    const std::string markedThroughALink = "." + kPeriodFolder + ".Lnk0Mk";
    WriteTree(root + "/" + markedThroughALink,
              {{"report", "/"}, {"report/index.html", "a hidden folder marked through a link"}});
    fs::create_symlink(outside.FilePath("jel"), root + "/" + markedThroughALink + "/.korvanta-staging");
    // A run that stopped with a folder of the operator's moved along, whose report folder is gone since:
    // the folder cannot go back, so neither goes.
    const std::string reportFolderGone =
        LeaveARunThatStopped(root + "/AreaReport_2023-12-01 - 2023-12-31",
                             {{"sajat", "/"}, {"sajat/level.txt", "the operator's"}});
    const Tree outsideBefore = TreeOf(outside.Path());

    const StagedReportFolder running(folder);
    ASSERT_TRUE(WriteReportFile(running.PathOf("index.html"), "still being written"));
    const std::string runningName = fs::path(HiddenFolderOf(running)).filename().string();
    for (const std::string& name : {stopped, otherPeriod, runningName, kOperatorsHidden, unmarked,
                                    markedThroughALink, reportFolderGone})
        Age(root + "/" + name);
    const Tree markedThroughALinkBefore = TreeOf(root + "/" + markedThroughALink);
    const Tree reportFolderGoneBefore = TreeOf(root + "/" + reportFolderGone);

    RunAreaReport(test, mainSlot);
    EXPECT_TRUE(test.Messages().empty());
    std::vector<std::string> kept = {
        aMomentAgo, link, kOperatorsHidden, unmarked, runningName, markedThroughALink, reportFolderGone};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(HiddenIn(root), kept);
    EXPECT_EQ(ReadFile(running.PathOf("index.html")), "still being written");
    EXPECT_EQ(TreeOf(outside.Path()), outsideBefore);
    EXPECT_EQ(TreeOf(linked.Path()), linkedBefore);
    EXPECT_EQ(TreeOf(root + "/" + kOperatorsHidden), kOperatorsHiddenTree);
    EXPECT_EQ(TreeOf(root + "/" + unmarked), (Tree{{"", "/"}, {"index.html", "a hidden folder of no run"}}));
    EXPECT_EQ(TreeOf(root + "/" + markedThroughALink), markedThroughALinkBefore);
    EXPECT_EQ(TreeOf(root + "/" + reportFolderGone), reportFolderGoneBefore);
    EXPECT_EQ(TreeOf(folder).size(), 4u) << "the run's own report is in place";
}

} // namespace

#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A report of many files is written into a hidden folder of its own beside its folder
// (".<name>.XXXXXX/report") and takes the folder's place whole, by one rename, once it is written: the
// folder holds the last whole report or the new one, never a mix of the two, and a run stopped part-way
// changes nothing in it. What the folder held besides the files the new report writes (files and
// folders of the operator's, pages of users the new report no longer has) goes into the new folder as
// it was: a report replaces only what it writes. So does what was saved into the folder while the report
// took its place, once the new report is in place. The folder is then the user's alone (0700), as its
// files are.
//
// The hidden folder is the program's own: it is locked while its run lives and marked as a staging
// folder of its report folder once locked. Only marked folders are ever settled or removed, and a
// folder in them is never removed: it is the operator's, moved along for the swap, and goes back into
// the report folder first. A report moved aside for the swap goes back under its name while that name
// is free. So a run that died at any step loses nothing of the operator's: the next run puts it back.
class StagedReportFolder {
public:
    // A rename as renameat2 with the flags 0, RENAME_EXCHANGE or RENAME_NOREPLACE; the names are
    // relative to the two folders. Tests pass one that fails a step or looks at the folder between steps.
    using Rename = std::function<int(int fromFd, const char* from, int toFd, const char* to, unsigned flags)>;
    static int RenameAt(int fromFd, const char* from, int toFd, const char* to, unsigned flags);
    // The names in a folder, "." and ".." left out; nothing when it cannot be listed. Lists the folder
    // whose entries go along into the new report.
    using List = std::function<std::optional<std::vector<std::string>>(int folderFd)>;
    static std::optional<std::vector<std::string>> ListFolder(int folderFd);

    // Marked hidden folders beside the report folders whose run has ended (their lock is free) are
    // settled at once: a report moved aside goes back, the operator's folders go back. They are removed
    // once nothing in them changed for this long. Where the file system has no locks, the age alone tells
    // a run that died from one still writing, and nothing is touched before it.
    static constexpr std::chrono::hours kLeftBehindAge{2};

    // Settles and removes what earlier runs left beside the folder's parent (of every report folder
    // there), then makes, locks and marks the hidden folder beside `folder` (and the folders above it);
    // when it cannot be made, every file of the report counts as not written.
    explicit StagedReportFolder(std::string folder, Rename rename = RenameAt, List list = ListFolder);
    // Settles the hidden folder and removes it with whatever the report left in it; should a folder of
    // the operator's, an entry saved into the replaced report or a report moved aside not go back, it
    // stays, marked, for the next run to settle.
    ~StagedReportFolder();
    StagedReportFolder(const StagedReportFolder&) = delete;
    StagedReportFolder& operator=(const StagedReportFolder&) = delete;

    // Where a file of the report is written meanwhile; empty when there is no hidden folder.
    std::string PathOf(const std::string& fileName) const;
    // Puts the report in the folder's place: a rename where there is no folder yet, else an atomic
    // exchange of the two folders (on file systems without it, the old folder moves aside and the new
    // one takes its name), after which the old report is removed. False, and the folder as it was, when
    // the hidden folder is no longer the one written, the folder's name holds something other than a
    // folder, an entry of the folder cannot go along or a step fails (WhyNotInPlace tells which).
    bool Commit();
    // Why the report is not in place, for the operator: empty while nothing failed.
    const std::string& WhyNotInPlace() const { return m_whyNotInPlace; }

private:
    bool IsStillTheStagingFolder() const;
    bool CarryFiles(int folderFd, const std::vector<std::string>& names);
    bool CarryFolders(int folderFd, const std::vector<std::string>& names);
    bool CarryOtherEntries(int folderFd);
    bool SwapIn();
    bool Fail(std::string why);

    std::string m_parent;
    std::string m_folderName;
    std::string m_stagingName;
    Rename m_rename;
    List m_list;
    int m_parentFd = -1;
    // Open for the lifetime of the run, with its lock.
    int m_stagingFd = -1;
    // The report's own folder inside it.
    int m_reportFd = -1;
    std::string m_whyNotInPlace;
};

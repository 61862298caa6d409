#pragma once

#include <chrono>
#include <functional>
#include <string>

// A report of many files is written into a hidden folder of its own beside its folder
// (".<name>.XXXXXX") and takes the folder's place whole, by one rename, once it is written: the folder
// holds the last whole report or the new one, never a mix of the two, and a run stopped part-way
// changes nothing in it. What the folder held besides the files the new report writes (files of no
// report, pages of users the new report no longer has) goes into the new folder as it was: a report
// replaces only what it writes. The folder is then the user's alone (0700), as its files are.
class StagedReportFolder {
public:
    // A rename between two names in the folder's parent (`parentFd`), as renameat2 with the flags 0 or
    // RENAME_EXCHANGE. Tests pass one that fails a step or looks at the folder between steps.
    using Rename = std::function<int(int parentFd, const char* from, const char* to, unsigned flags)>;
    static int RenameInParent(int parentFd, const char* from, const char* to, unsigned flags);

    // Hidden folders of the same folder that no run holds (locked while a run writes into them) and
    // that did not change for this long are what runs that died left behind: the next run removes them.
    // The age guards where the file system has no locks, and the moment between a run making its folder
    // and locking it.
    static constexpr std::chrono::hours kLeftBehindAge{2};

    // Removes what earlier runs left behind, then makes and locks the hidden folder beside `folder`
    // (and the folders above it); when it cannot be made, every file of the report counts as not
    // written.
    explicit StagedReportFolder(std::string folder, Rename rename = RenameInParent);
    // Removes the hidden folder with whatever is left in it.
    ~StagedReportFolder();
    StagedReportFolder(const StagedReportFolder&) = delete;
    StagedReportFolder& operator=(const StagedReportFolder&) = delete;

    // Where a file of the report is written meanwhile; empty when there is no hidden folder.
    std::string PathOf(const std::string& fileName) const;
    // Puts the report in the folder's place: a rename where there is no folder yet, else an atomic
    // exchange of the two folders (on file systems without it, the old folder moves aside and the new
    // one takes its name), after which the old report is removed. False, and the folder as it was,
    // when the hidden folder is no longer the one written, the folder's name holds something other
    // than a folder, the folder holds a folder of its own (which could not go along) or a step fails.
    bool Commit();

private:
    bool CarryOtherEntries(int folderFd) const;
    bool IsStillTheStagingFolder() const;
    // The name under which the old report lies once the new one took its place; empty on failure.
    std::string SwapIn();

    std::string m_parent;
    std::string m_folderName;
    std::string m_stagingName;
    Rename m_rename;
    int m_parentFd = -1;
    // Open for the lifetime of the run, with its lock.
    int m_stagingFd = -1;
    bool m_committed = false;
};

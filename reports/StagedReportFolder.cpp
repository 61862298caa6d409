#include "reports/StagedReportFolder.h"

#include "platform/core/Clock.h"
#include "reports/ReportFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kOpenFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
// Inside a hidden folder: the mark naming the report folder it stages, the report being written (after
// an exchange: the old report), the old report moved aside where the file system has no exchange, and
// the old report once the new one is in place, whose entries the new one does not hold are still to go
// into it.
constexpr const char* kMarkName = ".korvanta-staging";
constexpr const char* kReportName = "report";
constexpr const char* kAsideName = "old";
constexpr const char* kReplacedName = "replaced";
constexpr std::size_t kMarkMaxBytes = 4096;

bool IsFolderAt(int parentFd, const char* name) {
    struct stat info {};
    return ::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

bool ExistsAt(int parentFd, const char* name) {
    struct stat info {};
    return ::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// Removes the entry and, for a folder, everything in it. A link is removed itself and never followed,
// so nothing outside the folder is touched. What cannot be removed stays.
void RemoveTree(int parentFd, const std::string& name) {
    const int fd = ::openat(parentFd, name.c_str(), kOpenFolderFlags);
    if (fd < 0) {
        if (errno == ENOTDIR || errno == ELOOP)
            ::unlinkat(parentFd, name.c_str(), 0);
        return;
    }
    if (const auto names = StagedReportFolder::ListFolder(fd)) {
        for (const std::string& entry : *names)
            RemoveTree(fd, entry);
    }
    ::close(fd);
    ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
}

std::string HiddenPrefixOf(const std::string& folderName) {
    return "." + folderName + ".";
}

// The report folder a hidden name of mkdtemp's stands beside: ".<folder>." and six letters or digits;
// empty for any other name.
std::string FolderOfHiddenName(const std::string& name) {
    constexpr std::size_t kSuffix = 6;
    if (name.size() < 3 + kSuffix || name.front() != '.' || name[name.size() - kSuffix - 1] != '.')
        return {};
    const bool alphanumeric = std::all_of(name.end() - kSuffix, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    return alphanumeric ? name.substr(1, name.size() - kSuffix - 2) : std::string();
}

// True when the hidden folder carries the program's mark for this report folder: a file of its own
// (never a link) that names it.
bool IsMarkedFor(int stagingFd, const std::string& folderName) {
    const int fd = ::openat(stagingFd, kMarkName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    std::string content(kMarkMaxBytes, '\0');
    ssize_t got = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        got = ::read(fd, content.data(), content.size());
    ::close(fd);
    return got >= 0 && content.substr(0, static_cast<std::size_t>(got)) == folderName + "\n";
}

bool WriteMark(int stagingFd, const std::string& folderName) {
    const int fd = ::openat(stagingFd, kMarkName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::string content = folderName + "\n";
    const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    return ::close(fd) == 0 && written;
}

// The latest change in the hidden folder or the two folders of reports in it.
std::chrono::system_clock::time_point LastChangeIn(int stagingFd) {
    std::time_t latest = 0;
    struct stat info {};
    if (::fstat(stagingFd, &info) == 0)
        latest = info.st_mtime;
    for (const char* inner : {kReportName, kAsideName, kReplacedName}) {
        if (::fstatat(stagingFd, inner, &info, AT_SYMLINK_NOFOLLOW) == 0)
            latest = std::max(latest, info.st_mtime);
    }
    return std::chrono::system_clock::from_time_t(latest);
}

bool IsAged(int stagingFd) {
    return LastChangeIn(stagingFd) + StagedReportFolder::kLeftBehindAge < plat::CurrentClock().Now();
}

// Whether the run of a marked hidden folder has ended: no one holds its lock (the mark is written only
// once the lock is held). Where the file system gives no locks, only the age can tell. The lock taken
// here is kept by the caller's descriptor while the folder is settled.
bool RunHasEnded(int stagingFd) {
    if (::flock(stagingFd, LOCK_EX | LOCK_NB) == 0)
        return true;
    return errno != EWOULDBLOCK && IsAged(stagingFd);
}

// Moves an entry to a name that must be free: never replaces what stands there. On file systems
// without RENAME_NOREPLACE, the name is looked at first.
int MoveIfFree(const StagedReportFolder::Rename& rename, int fromFd, const char* from, int toFd,
               const char* to) {
    if (rename(fromFd, from, toFd, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return -1;
    if (ExistsAt(toFd, to)) {
        errno = EEXIST;
        return -1;
    }
    return rename(fromFd, from, toFd, to, 0);
}

// What of an inner folder of the hidden folder goes into the report folder: the operator's folders (of a
// report written, or moved aside), or every entry (of the replaced report: what was saved into the
// folder after its entries went along, just before the swap).
enum class Moving { kFolders, kEveryEntry };

// Moves the folders, or every entry, inside `innerName` of the hidden folder into the report folder,
// never in place of what stands there. Of every entry, one of a name the report folder holds is a page
// of the replaced report and goes with it; a folder is never one. False when one that should go stays
// (the report folder is missing, or a step failed).
bool MoveIntoReportFolder(const StagedReportFolder::Rename& rename, int stagingFd, const char* innerName,
                          int parentFd, const std::string& folderName, Moving moving) {
    const int innerFd = ::openat(stagingFd, innerName, kOpenFolderFlags);
    if (innerFd < 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP;
    const int folderFd = ::openat(parentFd, folderName.c_str(), kOpenFolderFlags);
    const auto names = StagedReportFolder::ListFolder(innerFd);
    bool allGone = names.has_value();
    for (const std::string& name : names.value_or(std::vector<std::string>())) {
        const bool folder = IsFolderAt(innerFd, name.c_str());
        if ((!folder && moving == Moving::kFolders) ||
            (folderFd >= 0 && MoveIfFree(rename, innerFd, name.c_str(), folderFd, name.c_str()) == 0))
            continue;
        const bool oldPage = moving == Moving::kEveryEntry && !folder && folderFd >= 0 && errno == EEXIST;
        allGone = allGone && oldPage;
    }
    if (folderFd >= 0)
        ::close(folderFd);
    ::close(innerFd);
    return allGone;
}

// Puts back what a run of the hidden folder moved out of the report folder: a report moved aside goes
// back while its name is free, what was saved into a replaced report goes into the new one, then every
// folder of the operator's inside goes back into the report folder. True when nothing of the operator's
// is left inside, so that the hidden folder may go.
bool Settle(const StagedReportFolder::Rename& rename, int parentFd, int stagingFd,
            const std::string& folderName) {
    if (IsFolderAt(stagingFd, kAsideName)) {
        if (!ExistsAt(parentFd, folderName.c_str())) {
            if (MoveIfFree(rename, stagingFd, kAsideName, parentFd, folderName.c_str()) != 0)
                return false;
        } else if (IsFolderAt(stagingFd, kReportName)) {
            // The new report never took the name, and something else did since: the old report and the
            // new one, with the operator's files linked into it, both stay.
            return false;
        }
    }
    bool settled =
        MoveIntoReportFolder(rename, stagingFd, kReplacedName, parentFd, folderName, Moving::kEveryEntry);
    for (const char* inner : {kReportName, kAsideName})
        settled =
            MoveIntoReportFolder(rename, stagingFd, inner, parentFd, folderName, Moving::kFolders) && settled;
    return settled;
}

// Settles and removes the marked hidden folders beside every report folder of the parent whose runs
// ended. A link or a file of such a name, and an unmarked folder (the operator's), are left alone.
void SettleLeftBehind(const StagedReportFolder::Rename& rename, int parentFd) {
    const auto names = StagedReportFolder::ListFolder(parentFd);
    for (const std::string& name : names.value_or(std::vector<std::string>())) {
        const std::string folderName = FolderOfHiddenName(name);
        if (folderName.empty())
            continue;
        const int fd = ::openat(parentFd, name.c_str(), kOpenFolderFlags);
        if (fd < 0)
            continue;
        if (IsMarkedFor(fd, folderName) && RunHasEnded(fd) && Settle(rename, parentFd, fd, folderName) &&
            IsAged(fd))
            RemoveTree(parentFd, name);
        ::close(fd);
    }
}

// A new hidden folder beside the folder, on the same file system, so that it is put in place by a
// rename; its name within the parent, empty when it cannot be made.
std::string MakeHiddenFolder(const std::string& parent, const std::string& folderName) {
    std::string path = parent + "/" + HiddenPrefixOf(folderName) + "XXXXXX";
    if (::mkdtemp(path.data()) == nullptr)
        return {};
    return path.substr(parent.size() + 1);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsOpenAs(int parentFd, const char* name, int fd) {
    struct stat atName {};
    struct stat opened {};
    return ::fstatat(parentFd, name, &atName, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &opened) == 0 &&
           SameFile(atName, opened);
}

} // namespace

int StagedReportFolder::RenameAt(int fromFd, const char* from, int toFd, const char* to, unsigned flags) {
    if (flags == 0)
        return ::renameat(fromFd, from, toFd, to);
    return ::renameat2(fromFd, from, toFd, to, flags);
}

std::optional<std::vector<std::string>> StagedReportFolder::ListFolder(int folderFd) {
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return std::nullopt;
    DIR* const listing = ::fdopendir(listFd);
    if (listing == nullptr) {
        ::close(listFd);
        return std::nullopt;
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    const bool complete = errno == 0;
    ::closedir(listing);
    if (!complete)
        return std::nullopt;
    return names;
}

StagedReportFolder::StagedReportFolder(std::string folder, Rename rename, List list)
    : m_rename(std::move(rename)), m_list(std::move(list)) {
    const std::filesystem::path target(std::move(folder));
    m_parent = target.parent_path().string();
    m_folderName = target.filename().string();
    m_whyNotInPlace = "Nem sikerült mappát létrehozni a riportnak itt: " + m_parent;
    if (!CreateReportFolder(m_parent))
        return;
    m_parentFd = ::open(m_parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_parentFd < 0)
        return;
    SettleLeftBehind(m_rename, m_parentFd);
    const std::string name = MakeHiddenFolder(m_parent, m_folderName);
    if (name.empty())
        return;
    const int stagingFd = ::openat(m_parentFd, name.c_str(), kOpenFolderFlags);
    // Held until the run ends, so that no other run takes the folder for one left behind. A file system
    // without locks refuses it; the age alone guards there. The mark comes after the lock.
    if (stagingFd < 0 || (::flock(stagingFd, LOCK_EX) != 0 && errno == EWOULDBLOCK) ||
        !WriteMark(stagingFd, m_folderName) || ::mkdirat(stagingFd, kReportName, 0700) != 0) {
        if (stagingFd >= 0)
            ::close(stagingFd);
        RemoveTree(m_parentFd, name);
        return;
    }
    m_reportFd = ::openat(stagingFd, kReportName, kOpenFolderFlags);
    m_stagingFd = stagingFd;
    m_stagingName = name;
    if (m_reportFd >= 0)
        m_whyNotInPlace.clear();
}

StagedReportFolder::~StagedReportFolder() {
    if (m_reportFd >= 0)
        ::close(m_reportFd);
    if (m_stagingFd >= 0) {
        // What took the hidden folder's name meanwhile is not the run's to remove.
        if (IsOpenAs(m_parentFd, m_stagingName.c_str(), m_stagingFd) &&
            Settle(m_rename, m_parentFd, m_stagingFd, m_folderName))
            RemoveTree(m_parentFd, m_stagingName);
        ::close(m_stagingFd);
    }
    if (m_parentFd >= 0)
        ::close(m_parentFd);
}

std::string StagedReportFolder::PathOf(const std::string& fileName) const {
    return m_reportFd < 0 ? std::string()
                          : m_parent + "/" + m_stagingName + "/" + kReportName + "/" + fileName;
}

bool StagedReportFolder::Fail(std::string why) {
    m_whyNotInPlace = std::move(why);
    return false;
}

bool StagedReportFolder::IsStillTheStagingFolder() const {
    return IsOpenAs(m_parentFd, m_stagingName.c_str(), m_stagingFd) &&
           IsOpenAs(m_stagingFd, kReportName, m_reportFd);
}

// A file the new report does not replace goes along as a second link to the same file, so that the swap
// loses nothing the report did not write; the file systems that give no links cannot carry it, and the
// report then stays where it is.
bool StagedReportFolder::CarryFiles(int folderFd, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        struct stat info {};
        if (IsFolderAt(folderFd, name.c_str()) ||
            ::fstatat(m_reportFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        if (errno != ENOENT || ::linkat(folderFd, name.c_str(), m_reportFd, name.c_str(), 0) != 0)
            return Fail("Az előző riport mappájában lévő fájlt nem sikerült átvinni az új riportba: " + name);
    }
    return true;
}

// A folder cannot be linked: it moves into the new report, and back into the old one should the swap
// fail (Settle; the next run's, should this one die before). One of the name of a page the new report
// writes cannot go along.
bool StagedReportFolder::CarryFolders(int folderFd, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (!IsFolderAt(folderFd, name.c_str()) ||
            MoveIfFree(m_rename, folderFd, name.c_str(), m_reportFd, name.c_str()) == 0)
            continue;
        if (errno == EEXIST)
            return Fail("Az előző riport mappájában lévő almappa nem vihető át az új riportba, mert az új "
                        "riport egyik oldalának is ez a neve: " +
                        name);
        return Fail("Az előző riport mappájában lévő almappát nem sikerült átvinni az új riportba: " + name);
    }
    return true;
}

bool StagedReportFolder::CarryOtherEntries(int folderFd) {
    const std::optional<std::vector<std::string>> names = m_list(folderFd);
    if (!names)
        return Fail("Az előző riport mappájának tartalmát nem sikerült kiolvasni.");
    return CarryFiles(folderFd, *names) && CarryFolders(folderFd, *names);
}

// The new report takes the folder's name; the old one lies in the hidden folder after, as the replaced
// report. True when the new report is in place.
bool StagedReportFolder::SwapIn() {
    const char* const folder = m_folderName.c_str();
    const char* oldReport = kReportName;
    if (m_rename(m_stagingFd, kReportName, m_parentFd, folder, RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
        // No exchange on this file system (NFS, SMB): the old folder moves aside into the hidden folder,
        // and the new one takes its name. Between the two the folder is missing, never mixed; should the
        // second step fail, or the program end before it, the old folder goes back (Settle).
        if (m_rename(m_parentFd, folder, m_stagingFd, kAsideName, 0) != 0 ||
            MoveIfFree(m_rename, m_stagingFd, kReportName, m_parentFd, folder) != 0)
            return false;
        oldReport = kAsideName;
    }
    // Named as replaced, so that this run's settling, or the next run's should this one die, moves what
    // was saved into it meanwhile into the new report. Should the rename fail, its folders still go.
    m_rename(m_stagingFd, oldReport, m_stagingFd, kReplacedName, 0);
    return true;
}

bool StagedReportFolder::Commit() {
    if (m_reportFd < 0)
        return false;
    if (!IsStillTheStagingFolder())
        return Fail("A riport ideiglenes mappáját írás közben megváltoztatták vagy törölték: " + m_parent +
                    "/" + m_stagingName);
    struct stat info {};
    if (::fstatat(m_parentFd, m_folderName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT ||
            MoveIfFree(m_rename, m_stagingFd, kReportName, m_parentFd, m_folderName.c_str()) != 0)
            return Fail("Az új riport nem tudta átvenni a mappa helyét.");
        return true;
    }
    // A file or a link where the folder must be is not replaced.
    if (!S_ISDIR(info.st_mode))
        return Fail("A riport mappájának helyén nem mappa áll, hanem fájl vagy hivatkozás.");
    const int folderFd = ::openat(m_parentFd, m_folderName.c_str(), kOpenFolderFlags);
    if (folderFd < 0)
        return Fail("Az előző riport mappáját nem sikerült megnyitni.");
    const bool carried = CarryOtherEntries(folderFd);
    ::close(folderFd);
    if (!carried || !SwapIn()) {
        if (carried)
            Fail("Az új riport nem tudta átvenni a mappa helyét.");
        // The folders carried so far go back now, while the run still holds the hidden folder.
        Settle(m_rename, m_parentFd, m_stagingFd, m_folderName);
        return false;
    }
    return true;
}

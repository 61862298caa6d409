#include "reports/StagedReportFolder.h"

#include "platform/core/Clock.h"
#include "reports/ReportFiles.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int kOpenFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The names in a folder, "." and ".." left out; nothing when it cannot be listed.
std::optional<std::vector<std::string>> EntryNames(int folderFd) {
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

// Removes the entry and, for a folder, everything in it. A link is removed itself and never followed,
// so nothing outside the folder is touched. What cannot be removed stays.
void RemoveTree(int parentFd, const std::string& name) {
    const int fd = ::openat(parentFd, name.c_str(), kOpenFolderFlags);
    if (fd < 0) {
        if (errno == ENOTDIR || errno == ELOOP)
            ::unlinkat(parentFd, name.c_str(), 0);
        return;
    }
    if (const std::optional<std::vector<std::string>> names = EntryNames(fd)) {
        for (const std::string& entry : *names)
            RemoveTree(fd, entry);
    }
    ::close(fd);
    ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
}

std::string HiddenPrefixOf(const std::string& folderName) {
    return "." + folderName + ".";
}

// A name mkdtemp gave beside the folder: the hidden prefix and six letters or digits.
bool IsHiddenNameOf(const std::string& name, const std::string& folderName) {
    const std::string prefix = HiddenPrefixOf(folderName);
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t at = prefix.size(); at < name.size(); ++at) {
        const char c = name[at];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// A hidden folder no run writes into: no one holds its lock (a lock that the file system does not
// give leaves the age alone to decide), and nothing in it changed for kLeftBehindAge. The lock is
// kept by the caller's descriptor while the folder is removed.
bool IsLeftBehind(int folderFd) {
    if (::flock(folderFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    struct stat info {};
    if (::fstat(folderFd, &info) != 0)
        return false;
    return std::chrono::system_clock::from_time_t(info.st_mtime) + StagedReportFolder::kLeftBehindAge <
           plat::CurrentClock().Now();
}

void RemoveLeftBehind(int parentFd, const std::string& folderName) {
    const std::optional<std::vector<std::string>> names = EntryNames(parentFd);
    if (!names)
        return;
    for (const std::string& name : *names) {
        if (!IsHiddenNameOf(name, folderName))
            continue;
        // Only a real folder: a link or a file of such a name is nobody's staging folder.
        const int fd = ::openat(parentFd, name.c_str(), kOpenFolderFlags);
        if (fd < 0)
            continue;
        if (IsLeftBehind(fd))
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

} // namespace

int StagedReportFolder::RenameInParent(int parentFd, const char* from, const char* to, unsigned flags) {
    if (flags == 0)
        return ::renameat(parentFd, from, parentFd, to);
    return ::renameat2(parentFd, from, parentFd, to, flags);
}

StagedReportFolder::StagedReportFolder(std::string folder, Rename rename) : m_rename(std::move(rename)) {
    const std::filesystem::path target(std::move(folder));
    m_parent = target.parent_path().string();
    m_folderName = target.filename().string();
    if (!CreateReportFolder(m_parent))
        return;
    m_parentFd = ::open(m_parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_parentFd < 0)
        return;
    RemoveLeftBehind(m_parentFd, m_folderName);
    const std::string name = MakeHiddenFolder(m_parent, m_folderName);
    if (name.empty())
        return;
    m_stagingFd = ::openat(m_parentFd, name.c_str(), kOpenFolderFlags);
    if (m_stagingFd < 0) {
        ::unlinkat(m_parentFd, name.c_str(), AT_REMOVEDIR);
        return;
    }
    m_stagingName = name;
    // Held until the run ends, so that no other run takes the folder for one left behind. A file
    // system without locks refuses it; the age alone guards there.
    ::flock(m_stagingFd, LOCK_EX);
}

StagedReportFolder::~StagedReportFolder() {
    if (m_stagingFd >= 0) {
        if (!m_committed)
            RemoveTree(m_parentFd, m_stagingName);
        ::close(m_stagingFd);
    }
    if (m_parentFd >= 0)
        ::close(m_parentFd);
}

std::string StagedReportFolder::PathOf(const std::string& fileName) const {
    return m_stagingFd < 0 ? std::string() : m_parent + "/" + m_stagingName + "/" + fileName;
}

bool StagedReportFolder::IsStillTheStagingFolder() const {
    struct stat atName {};
    struct stat written {};
    return ::fstatat(m_parentFd, m_stagingName.c_str(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(m_stagingFd, &written) == 0 && SameFile(atName, written);
}

// Whatever of the folder the new report does not replace goes along as a second link to the same
// file, so that the swap loses nothing the report did not write. A folder cannot be linked, and the
// file systems that give no links cannot carry anything: the report then stays where it is.
bool StagedReportFolder::CarryOtherEntries(int folderFd) const {
    const std::optional<std::vector<std::string>> names = EntryNames(folderFd);
    if (!names)
        return false;
    for (const std::string& name : *names) {
        struct stat info {};
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode))
            return false;
        if (::fstatat(m_stagingFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        if (errno != ENOENT || ::linkat(folderFd, name.c_str(), m_stagingFd, name.c_str(), 0) != 0)
            return false;
    }
    return true;
}

std::string StagedReportFolder::SwapIn() {
    const char* const staging = m_stagingName.c_str();
    const char* const folder = m_folderName.c_str();
    if (m_rename(m_parentFd, staging, folder, RENAME_EXCHANGE) == 0)
        return m_stagingName;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return {};
    // No exchange on this file system (NFS, SMB): the old folder moves onto an empty hidden folder, and
    // the new one takes its name. Between the two the folder is missing, never mixed.
    const std::string retired = MakeHiddenFolder(m_parent, m_folderName);
    if (retired.empty())
        return {};
    if (m_rename(m_parentFd, folder, retired.c_str(), 0) != 0) {
        ::unlinkat(m_parentFd, retired.c_str(), AT_REMOVEDIR);
        return {};
    }
    if (m_rename(m_parentFd, staging, folder, 0) != 0) {
        // The old report back in place; should even that fail, it stays hidden until a later run
        // removes it as left behind.
        m_rename(m_parentFd, retired.c_str(), folder, 0);
        return {};
    }
    return retired;
}

bool StagedReportFolder::Commit() {
    if (m_stagingFd < 0 || !IsStillTheStagingFolder())
        return false;
    struct stat info {};
    if (::fstatat(m_parentFd, m_folderName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT || m_rename(m_parentFd, m_stagingName.c_str(), m_folderName.c_str(), 0) != 0)
            return false;
        m_committed = true;
        return true;
    }
    // A file or a link where the folder must be is not replaced.
    if (!S_ISDIR(info.st_mode))
        return false;
    const int folderFd = ::openat(m_parentFd, m_folderName.c_str(), kOpenFolderFlags);
    if (folderFd < 0)
        return false;
    const bool carried = CarryOtherEntries(folderFd);
    ::close(folderFd);
    if (!carried)
        return false;
    const std::string oldReport = SwapIn();
    if (oldReport.empty())
        return false;
    m_committed = true;
    RemoveTree(m_parentFd, oldReport);
    return true;
}

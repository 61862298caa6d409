/*
 * Maps client paths to paths under the store's root and opens, creates, removes and publishes
 * files there. A client path first passes MapClientPath; the result is resolved with realpath and
 * must pass IsInside against the resolved root, so a link cannot lead outside. Prepare must run
 * first, since the other operations build on m_realRoot.
 */
#include "devserver/FileStore.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kWebFolderPrefix = "/var/www/TabloHost/firmimages/";

// Resolves every link, '.' and '..'; gives nothing when a component does not exist, so it only
// serves paths already there.
std::optional<std::string> RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr)
        return std::nullopt;
    return std::string(resolved);
}

// Splits at the last '/': "firmimages/a.bin" gives "firmimages" and "a.bin"; "a.bin" gives an
// empty folder, which means the root.
std::pair<std::string, std::string> SplitFolderAndName(const std::string& relative) {
    const auto slash = relative.find_last_of('/');
    if (slash == std::string::npos)
        return {std::string(), relative};
    return {relative.substr(0, slash), relative.substr(slash + 1)};
}

} // namespace

FileStore::FileStore(std::string root) : m_root(std::move(root)) {}

bool FileStore::Prepare(std::string& error) {
    // EEXIST is accepted so that an existing root is reused; whether it is a folder is checked
    // below.
    if (mkdir(m_root.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create the file store " + m_root;
        return false;
    }
    const auto real = RealPath(m_root);
    struct stat info {};
    if (!real || stat(real->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "the file store " + m_root + " is not a folder";
        return false;
    }
    m_realRoot = *real;
    return true;
}

std::optional<std::string> FileStore::MapClientPath(std::string_view clientPath) {
    std::string path(clientPath);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (path.rfind(kWebFolderPrefix, 0) == 0)
        path = "firmimages/" + path.substr(kWebFolderPrefix.size());
    else if (!path.empty() && path[0] == '/')
        return std::nullopt;
    else if (path.size() >= 2 && path[1] == ':')
        return std::nullopt;

    std::string mapped;
    std::size_t start = 0;
    // '<=' lets the last component, after the final '/', be read. Empty components from "//" or a
    // trailing '/' are dropped, as is ".", so ".\firmimages\a.bin" becomes "firmimages/a.bin".
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const std::string_view component(path.data() + start, end - start);
        start = end + 1;
        if (component.empty() || component == ".")
            continue;
        // Refuses "..", and hidden names such as the store's own files in progress.
        if (component.front() == '.')
            return std::nullopt;
        if (!mapped.empty())
            mapped.push_back('/');
        mapped.append(component);
    }
    // A path that names only the root, such as ".\", is refused.
    if (mapped.empty())
        return std::nullopt;
    return mapped;
}

bool FileStore::IsInside(const std::string& resolved) const {
    // Strictly below the root: the root itself does not count, and the '/' test keeps "/store2"
    // from passing for a root of "/store".
    return resolved.size() > m_realRoot.size() && resolved.compare(0, m_realRoot.size(), m_realRoot) == 0 &&
           resolved[m_realRoot.size()] == '/';
}

std::optional<std::string> FileStore::ResolveExisting(const std::string& relative) const {
    // realpath needs the file to exist; a link inside the root that points elsewhere resolves
    // outside and is refused.
    const auto resolved = RealPath(m_realRoot + "/" + relative);
    if (!resolved || !IsInside(*resolved))
        return std::nullopt;
    return resolved;
}

std::unique_ptr<FileDownload> FileStore::OpenDownload(std::string_view clientPath,
                                                      std::size_t maxBytes) const {
    const auto relative = MapClientPath(clientPath);
    const auto resolved = relative ? ResolveExisting(*relative) : std::nullopt;
    if (!resolved)
        return nullptr;
    const int descriptor = open(resolved->c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat info {};
    // These checks run on the open descriptor, so the type and size checked are those of the very
    // file that will be read.
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > maxBytes) {
        close(descriptor);
        return nullptr;
    }
    return std::make_unique<FileDownload>(descriptor, static_cast<std::size_t>(info.st_size));
}

std::optional<std::string> FileStore::PrepareFolder(const std::string& relativeFolder) const {
    std::string folder = m_realRoot;
    std::size_t start = 0;
    while (start < relativeFolder.size()) {
        const auto end = std::min(relativeFolder.find('/', start), relativeFolder.size());
        const std::string next = folder + "/" + relativeFolder.substr(start, end - start);
        start = end + 1;
        if (mkdir(next.c_str(), 0700) != 0 && errno != EEXIST)
            return std::nullopt;
        // Checked at every level, so that a link to elsewhere never gets a folder made behind it.
        const auto resolved = RealPath(next);
        if (!resolved || !IsInside(*resolved))
            return std::nullopt;
        folder = *resolved;
    }
    return folder;
}

std::unique_ptr<FileUpload> FileStore::BeginUpload(std::string_view clientPath) const {
    const auto relative = MapClientPath(clientPath);
    if (!relative)
        return nullptr;
    const auto [relativeFolder, name] = SplitFolderAndName(*relative);
    const auto folder = PrepareFolder(relativeFolder);
    if (!folder)
        return nullptr;
    // Hidden by its leading dot and kept in the target's folder, so the later rename stays within
    // that folder; mkstemp fills in the X's.
    std::string temporary = *folder + "/." + name + ".upload-XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return nullptr;
    return std::make_unique<FileUpload>(descriptor, temporary, *folder + "/" + name);
}

bool FileStore::Remove(std::string_view clientPath) const {
    const auto relative = MapClientPath(clientPath);
    if (!relative)
        return false;
    const auto [relativeFolder, name] = SplitFolderAndName(*relative);
    const auto folder = RealPath(m_realRoot + "/" + relativeFolder);
    // A top-level file's folder is the root itself, which IsInside does not accept, hence the
    // equality test.
    if (!folder || (*folder != m_realRoot && !IsInside(*folder)))
        return false;
    // Only the folder is resolved; unlink of the last name removes a link itself, not its target.
    return unlink((*folder + "/" + name).c_str()) == 0;
}

std::string FileStore::TemporaryPath(const std::string& purpose) const {
    // Shared by every FileStore in the process; together with the process id it keeps names
    // unique, and the leading dot keeps them out of client paths.
    static std::atomic<unsigned long> counter{0};
    return m_realRoot + "/." + purpose + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter) +
           ".tmp";
}

bool FileStore::Publish(const std::string& temporaryPath, const std::string& name) const {
    if (rename(temporaryPath.c_str(), (m_realRoot + "/" + name).c_str()) == 0)
        return true;
    unlink(temporaryPath.c_str());
    return false;
}

void FileStore::RemoveOlderThan(const std::string& prefix, std::chrono::seconds age) const {
    DIR* folder = opendir(m_realRoot.c_str());
    if (folder == nullptr)
        return;
    // With an age of 3600 seconds, files last modified more than an hour before now are removed.
    const time_t limit = time(nullptr) - static_cast<time_t>(age.count());
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat info {};
        // AT_SYMLINK_NOFOLLOW with S_ISREG skips links and folders, so only regular files of the
        // top folder are taken.
        if (name.rfind(prefix, 0) == 0 &&
            fstatat(dirfd(folder), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_mtime < limit)
            stale.push_back(name);
    }
    // Removed only after reading ends, since removing entries during readdir leaves it unspecified
    // whether they are still returned.
    for (const auto& name : stale)
        unlinkat(dirfd(folder), name.c_str(), 0);
    closedir(folder);
}

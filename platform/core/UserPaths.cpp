/*
 * Finds per-user folders: the XDG variable when it holds an absolute path, else a default under
 * the home folder, each ending in a Korvanta folder made by EnsureDirectory. UserTempDir goes
 * through PrivateDirectory instead, which checks the owner and permissions of a folder it may not
 * have made. ProgramPath reads the link /proc/self/exe.
 */
#include "platform/core/UserPaths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

std::string HomeDir() {
    // HOME wins when it is set and not empty; the password database is the fallback.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

std::string XdgDir(const char* variable, const char* fallbackUnderHome) {
    std::string base;
    // A relative value is ignored, so a variable such as "cfg" never puts files under the working
    // directory.
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/')
        base = value;
    else if (const std::string home = HomeDir(); !home.empty())
        base = home + fallbackUnderHome;
    if (base.empty())
        return {};
    const std::string dir = base + "/Korvanta";
    return EnsureDirectory(dir, 0700) ? dir : std::string();
}

// A folder of this user's own that no one else may enter: made with mode 0700, or one that is already
// there checked without following a link and closed when it was left open.
std::string PrivateDirectory(const std::string& base, const std::string& name) {
    const std::string dir = base + "/" + name;
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info {};
    if (lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return {};
    if ((info.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0)
        return {};
    return dir;
}

} // namespace

bool EnsureDirectory(const std::string& path, unsigned mode) {
    if (path.empty())
        return false;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    // Parents are made first with mode 0755: for /a/b/c the recursion makes /a, then /a/b. EEXIST
    // counts as success in case another process made the folder meanwhile.
    const auto slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !EnsureDirectory(path.substr(0, slash), 0755))
        return false;
    return mkdir(path.c_str(), mode) == 0 || errno == EEXIST;
}

std::string UserConfigDir() {
    return XdgDir("XDG_CONFIG_HOME", "/.config");
}

std::string UserStateDir() {
    return XdgDir("XDG_STATE_HOME", "/.local/state");
}

std::string UserDataDir() {
    return XdgDir("XDG_DATA_HOME", "/.local/share");
}

std::string ProgramPath() {
    char path[PATH_MAX];
    // readlink adds no terminating NUL, so the text is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string ProgramFolder() {
    const std::string program = ProgramPath();
    const auto slash = program.find_last_of('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

std::string UserTempDir() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
        if (std::string dir = PrivateDirectory(runtime, "Korvanta"); !dir.empty())
            return dir;
    }
    const char* temporary = std::getenv("TMPDIR");
    // Reached when the runtime folder is unset or unusable; the uid in the name keeps each user's
    // folder apart.
    const std::string base = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
    return PrivateDirectory(base, "korvanta-" + std::to_string(geteuid()));
}

} // namespace plat

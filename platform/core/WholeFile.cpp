#include "platform/core/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

bool WriteAllBytes(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

namespace {

// A short hidden name in the file's own folder (the rename stays within one file system), whatever the
// file's own name: a name at the file system's length limit gets no room for a suffix.
std::string TemporaryNameBeside(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".korvanta-XXXXXX";
}

} // namespace

bool ReplaceFileWhole(const std::string& path, std::string_view content, unsigned mode, bool durable) {
    std::string temporary = TemporaryNameBeside(path);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && WriteAllBytes(fd, content) &&
                         (!durable || ::fsync(fd) == 0);
    if (::close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace plat

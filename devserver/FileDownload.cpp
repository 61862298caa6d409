/*
 * Reads an opened store file in pieces, never past the size fixed when it was opened, and closes
 * the descriptor when dropped.
 */
#include "devserver/FileDownload.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

FileDownload::~FileDownload() {
    close(m_descriptor);
}

bool FileDownload::ReadNext(std::string& out, std::size_t count) {
    out.resize(std::min(count, m_size - m_read));
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t part = read(m_descriptor, out.data() + got, out.size() - got);
        if (part < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before the size it promised.
        if (part <= 0)
            return false;
        got += static_cast<std::size_t>(part);
    }
    m_read += got;
    return true;
}

/*
 * Writes an upload to its temporary file and renames that file over the final path on Commit. An
 * upload dropped without Commit has its temporary file closed and removed.
 */
#include "devserver/FileUpload.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <utility>

FileUpload::FileUpload(int descriptor, std::string temporaryPath, std::string finalPath)
    : m_descriptor(descriptor), m_temporaryPath(std::move(temporaryPath)), m_finalPath(std::move(finalPath)) {
}

FileUpload::~FileUpload() {
    if (m_descriptor >= 0) {
        close(m_descriptor);
        unlink(m_temporaryPath.c_str());
    }
}

bool FileUpload::Append(std::string_view bytes) {
    while (!m_failed && !bytes.empty()) {
        const ssize_t written = write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero also counts as failure, and m_failed stays set, so every later Append
        // and Commit returns false.
        if (written <= 0)
            m_failed = true;
        else
            bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return !m_failed;
}

bool FileUpload::Commit() {
    if (m_descriptor < 0)
        return false;
    const bool closed = close(m_descriptor) == 0;
    // Cleared before the outcome is known, so the destructor never closes or unlinks again and a
    // second Commit returns false.
    m_descriptor = -1;
    // Renaming replaces a symbolic link of that name instead of writing through it.
    if (m_failed || !closed || std::rename(m_temporaryPath.c_str(), m_finalPath.c_str()) != 0) {
        unlink(m_temporaryPath.c_str());
        return false;
    }
    return true;
}

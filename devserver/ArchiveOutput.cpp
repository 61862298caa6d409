/*
 * Buffers archive bytes in a string until an append would pass the memory limit. At that point the
 * bytes move once into a new temporary file, and all later appends and patches go there with
 * positioned writes. A single failure sets m_ok false for good, and every later Append or Patch
 * then returns false.
 */
#include "devserver/ArchiveOutput.h"

#include "devserver/FileStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

ArchiveOutput::ArchiveOutput(const FileStore& files, std::size_t memoryLimit)
    : m_files(files), m_memoryLimit(memoryLimit) {}

ArchiveOutput::~ArchiveOutput() {
    if (m_descriptor >= 0)
        close(m_descriptor);
    if (!m_path.empty())
        unlink(m_path.c_str());
}

bool ArchiveOutput::Append(std::string_view bytes) {
    if (!m_ok)
        return false;
    // The move happens only when the new size would exceed the limit, so an archive of exactly
    // memoryLimit bytes stays in memory.
    if (!InFile() && m_size + bytes.size() > m_memoryLimit)
        m_ok = MoveToFile();
    if (m_ok && InFile())
        m_ok = WriteAt(m_size, bytes);
    else if (m_ok)
        m_bytes.append(bytes);
    if (m_ok)
        m_size += bytes.size();
    return m_ok;
}

bool ArchiveOutput::Patch(std::size_t offset, std::string_view bytes) {
    if (!m_ok || offset + bytes.size() > m_size)
        return m_ok = false;
    if (InFile())
        return m_ok = WriteAt(offset, bytes);
    std::memcpy(m_bytes.data() + offset, bytes.data(), bytes.size());
    return true;
}

std::string ArchiveOutput::ReleaseFile() {
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
    return std::exchange(m_path, std::string());
}

bool ArchiveOutput::MoveToFile() {
    m_path = m_files.TemporaryPath("xres");
    m_descriptor = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (m_descriptor < 0) {
        m_path.clear();
        return false;
    }
    const bool moved = WriteAt(0, m_bytes);
    // Once the file holds the bytes, the string is emptied, and TakeBytes gives nothing from then
    // on.
    m_bytes = std::string();
    return moved;
}

bool ArchiveOutput::WriteAt(std::size_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = pwrite(m_descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        // A write cut short by a signal is retried, and a short write continues from where it
        // stopped. A return of 0 or any other error fails the whole write.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        offset += static_cast<std::size_t>(written);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

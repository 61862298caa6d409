#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class FileStore;

// Where an archive is written: memory while it stays within `memoryLimit` bytes, then a temporary
// file of the store that takes what memory held and everything after it. Bytes are added at the end
// and may be overwritten later (a header completed once its entry is known). A file not handed over
// is removed with the object.
class ArchiveOutput {
public:
    ArchiveOutput(const FileStore& files, std::size_t memoryLimit);
    ~ArchiveOutput();
    ArchiveOutput(const ArchiveOutput&) = delete;
    ArchiveOutput& operator=(const ArchiveOutput&) = delete;

    bool Append(std::string_view bytes);
    // Overwrites bytes already written, from `offset` on.
    bool Patch(std::size_t offset, std::string_view bytes);
    std::size_t Size() const { return m_size; }
    // False once a write failed; nothing written after that counts.
    bool Ok() const { return m_ok; }

    bool InFile() const { return m_descriptor >= 0; }
    // The bytes, when they stayed in memory.
    std::string TakeBytes() { return std::move(m_bytes); }
    // The file's path, when the bytes went into one; the caller publishes or removes it.
    std::string ReleaseFile();

private:
    bool MoveToFile();
    bool WriteAt(std::size_t offset, std::string_view bytes);

    const FileStore& m_files;
    const std::size_t m_memoryLimit;
    std::string m_bytes;
    std::size_t m_size = 0;
    int m_descriptor = -1;
    std::string m_path;
    bool m_ok = true;
};

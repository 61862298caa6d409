#pragma once

#include <cstddef>
#include <string>

// A file of the store opened for sending: its size is fixed when it is opened (files are replaced
// by renaming, so the open file never changes), and it is read in pieces as they go out.
class FileDownload {
public:
    FileDownload(int descriptor, std::size_t size) : m_descriptor(descriptor), m_size(size) {}
    ~FileDownload();
    FileDownload(const FileDownload&) = delete;
    FileDownload& operator=(const FileDownload&) = delete;

    std::size_t Size() const { return m_size; }
    // The next at most `count` bytes; false when the file gives fewer than its size promised.
    bool ReadNext(std::string& out, std::size_t count);

private:
    int m_descriptor;
    std::size_t m_size;
    std::size_t m_read = 0;
};

#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A text file of an export: created empty (replacing one of the same name), then written line by
// line in Windows-1250, the bytes exactly as given (the lines bring their own CR LF), no byte-order
// mark. Closing tells whether every byte reached the file.
class CExportTextFile {
public:
    CExportTextFile() = default;
    ~CExportTextFile();
    CExportTextFile(const CExportTextFile&) = delete;
    CExportTextFile& operator=(const CExportTextFile&) = delete;

    bool Create(const std::string& path);
    // UTF-8 text, written in Windows-1250.
    void Write(std::string_view utf8);
    // False when a write or the close failed; a file never created closes as true.
    bool Close();
    const std::string& Path() const { return m_path; }

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
    bool m_failed = false;
};

#pragma once

#include <string>
#include <string_view>

// A file on its way into the store: its bytes go to a hidden temporary file as they arrive (never
// held in memory whole), and Commit puts it in place in one step, so that readers see the old
// content or the new one, never a part. Dropped unfinished, it leaves nothing behind.
class FileUpload {
public:
    FileUpload(int descriptor, std::string temporaryPath, std::string finalPath);
    ~FileUpload();
    FileUpload(const FileUpload&) = delete;
    FileUpload& operator=(const FileUpload&) = delete;

    bool Append(std::string_view bytes);
    bool Commit();

private:
    int m_descriptor;
    std::string m_temporaryPath;
    std::string m_finalPath;
    bool m_failed = false;
};

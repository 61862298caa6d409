/*
 * Wraps a C file handle for an export. Create closes any earlier file and opens a new one in
 * binary mode, Write converts UTF-8 to Windows-1250 and notes short writes, and Close tells
 * whether everything went through.
 */
#include "app/exports/CExportTextFile.h"

#include "platform/core/Cp1250.h"

CExportTextFile::~CExportTextFile() {
    Close();
}

bool CExportTextFile::Create(const std::string& path) {
    Close();
    m_path = path;
    m_failed = false;
    m_file = std::fopen(path.c_str(), "wb");
    return m_file != nullptr;
}

void CExportTextFile::Write(std::string_view utf8) {
    if (m_file == nullptr)
        return;
    const std::string bytes = plat::Utf8ToCp1250(utf8);
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
        m_failed = true;
}

bool CExportTextFile::Close() {
    if (m_file == nullptr)
        return !m_failed;
    if (std::fclose(m_file) != 0)
        m_failed = true;
    m_file = nullptr;
    return !m_failed;
}

#include "net/CQuerySlot.h"

#include "net/CSqlRow.h"
#include "net/CZipReader.h"
#include "net/NetLimits.h"
#include "platform/core/Cp1250.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

namespace {

// The first piece of an entry is unpacked into this much room; each further piece into as much
// room again as has arrived, so that the buffer grows with the data instead of with its claim.
constexpr std::size_t kFirstPieceBytes = std::size_t{64} << 10;

// One entry into a fresh buffer of its size plus a closing NUL. False when the entry is missing,
// larger than the cap, or does not unpack whole.
bool ReadEntry(ZipHandle* archive, const char* name, std::string& contents) {
    int index = -1;
    ZipEntry entry;
    if (ZipFindEntry(archive, name, false, index, entry) != kZipOk ||
        entry.uncompressedSize > kMaxArchiveEntryBytes)
        return false;
    const auto size = static_cast<std::size_t>(entry.uncompressedSize);
    contents.clear();
    for (;;) {
        const std::size_t filled = contents.size();
        const std::size_t room = std::min(std::max(filled, kFirstPieceBytes), size + 1 - filled);
        contents.resize(filled + room);
        std::size_t written = 0;
        const unsigned result = ZipExtractToMemory(archive, index, contents.data() + filled, room, &written);
        contents.resize(filled + written);
        if (result == kZipOk)
            return contents.size() == size;
        if (result != kZipMoreData)
            return false;
    }
}

// A decimal number with optional surrounding blanks or line ends; anything else is no number.
bool ParseDecimal(const std::string& text, int& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '\r' || *begin == '\n'))
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc())
        return false;
    for (const char* rest = stop; rest < end; ++rest)
        if (*rest != ' ' && *rest != '\t' && *rest != '\r' && *rest != '\n')
            return false;
    return true;
}

bool ReadNumberEntry(ZipHandle* archive, const char* name, int& value) {
    std::string text;
    return ReadEntry(archive, name, text) && ParseDecimal(text, value);
}

// Exactly count NUL-terminated names.
bool SplitNames(const std::string& names, int count, std::vector<std::string>& result) {
    std::size_t position = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t end = names.find('\0', position);
        if (end == std::string::npos)
            return false;
        result.push_back(plat::Cp1250ToUtf8(std::string_view(names).substr(position, end - position)));
        position = end + 1;
    }
    return true;
}

} // namespace

void CQuerySlot::Clear() {
    m_errorLevel = -1;
    m_rowCount = 0;
    m_fieldCount = 0;
    m_fieldNames.clear();
    m_currentRow.clear();
    m_blob.clear();
    m_blob.shrink_to_fit();
    m_cursor = 0;
    m_rowsRead = 0;
}

bool CQuerySlot::LoadResultArchive(const void* archive, std::size_t size) {
    Clear();
    ZipHandle* handle = ZipOpenMemory(archive, size, "");
    if (handle == nullptr)
        return false;
    const bool loaded = ReadArchive(handle);
    ZipClose(handle);
    if (!loaded) {
        // A damaged archive leaves nothing half-read behind; a failed statement keeps its level.
        const int errorLevel = m_errorLevel;
        Clear();
        m_errorLevel = errorLevel;
    }
    return loaded;
}

bool CQuerySlot::ReadArchive(ZipHandle* archive) {
    int errorLevel = 0;
    if (!ReadNumberEntry(archive, "error_level", errorLevel))
        return false;
    m_errorLevel = errorLevel;
    if (errorLevel != 0)
        return false;
    int rowCount = 0;
    if (!ReadNumberEntry(archive, "num_result_rows", rowCount) || rowCount < -1)
        return false;
    m_rowCount = rowCount;
    if (rowCount <= 0)
        return true;
    int fieldCount = 0;
    std::string names;
    if (!ReadNumberEntry(archive, "num_fields", fieldCount) || fieldCount <= 0 ||
        fieldCount > kMaxResultFields || !ReadEntry(archive, "field_names", names) ||
        !SplitNames(names, fieldCount, m_fieldNames))
        return false;
    m_fieldCount = fieldCount;
    if (!ReadEntry(archive, "result_rows", m_blob))
        return false;
    m_blob.push_back('\0');
    return true;
}

bool CQuerySlot::NextRow(CSqlRow* row) {
    if (m_blob.empty() || m_rowsRead >= m_rowCount)
        return false;
    // Each field must start inside the entry itself: the NUL added after it only ends a last field
    // that lacks its own, and is never read as one more empty field or row.
    const std::size_t entrySize = m_blob.size() - 1;
    std::size_t position = m_cursor;
    for (int field = 0; field < m_fieldCount; ++field) {
        if (position >= entrySize)
            return false;
        position += std::strlen(m_blob.data() + position) + 1;
    }
    const char* rowStart = m_blob.data() + m_cursor;
    const std::size_t span = position - m_cursor;
    if (row != nullptr) {
        row->AssignEncoded(rowStart, span, m_fieldCount);
    } else {
        m_currentRow.clear();
        for (std::size_t offset = 0; offset < span; offset += std::strlen(rowStart + offset) + 1)
            m_currentRow.push_back(plat::Cp1250ToUtf8(rowStart + offset));
    }
    m_cursor = position;
    ++m_rowsRead;
    return true;
}

void CQuerySlot::TakeCurrentRow(const CSqlRow& row) {
    m_currentRow.clear();
    for (int field = 0; field < row.FieldCount(); ++field)
        m_currentRow.emplace_back(row.GetField(field));
}

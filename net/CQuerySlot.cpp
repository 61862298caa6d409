#include "net/CQuerySlot.h"

#include "net/CSqlRow.h"
#include "net/CZipReader.h"
#include "net/NetLimits.h"
#include "platform/core/BulkMemory.h"
#include "platform/core/Cp1250.h"

#include <charconv>
#include <climits>
#include <new>

namespace {

// The entry's index and size: false when it is missing or larger than the cap. The archive's
// directory has already refused sizes its bytes cannot hold.
bool FindEntry(ZipHandle* archive, const char* name, int& index, std::size_t& size) {
    ZipEntry entry;
    if (ZipFindEntry(archive, name, false, index, entry) != kZipOk ||
        entry.uncompressedSize > kMaxArchiveEntryBytes)
        return false;
    size = static_cast<std::size_t>(entry.uncompressedSize);
    return true;
}

// The whole entry in one call, into a buffer of its size plus one byte: exactly its size must come.
bool UnpackEntry(ZipHandle* archive, int index, char* buffer, std::size_t size) {
    std::size_t written = 0;
    return ZipExtractToMemory(archive, index, buffer, size + 1, &written) == kZipOk && written == size;
}

bool ReadEntry(ZipHandle* archive, const char* name, std::string& contents) {
    int index = -1;
    std::size_t size = 0;
    if (!FindEntry(archive, name, index, size))
        return false;
    contents.resize(size + 1);
    const bool read = UnpackEntry(archive, index, contents.data(), size);
    contents.resize(read ? size : 0);
    return read;
}

// A large entry into uninitialised memory of its size, closed by a NUL, with no copy on the way.
// Memory the claimed size cannot have fails the load like any damaged result.
bool ReadBlobEntry(ZipHandle* archive, const char* name, std::shared_ptr<const char[]>& blob,
                   std::size_t& blobSize) {
    int index = -1;
    std::size_t size = 0;
    if (!FindEntry(archive, name, index, size))
        return false;
    plat::BulkMemory memory;
    try {
        memory = plat::AllocateBulkMemory(size + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!UnpackEntry(archive, index, memory.get(), size))
        return false;
    memory[size] = '\0';
    blob = std::move(memory);
    blobSize = size;
    return true;
}

// The decimal number the entry starts with, after any blanks or line ends: whatever follows its
// digits (a line end, a NUL, a word) does not count. An entry without digits, or with a number
// beyond an int, is no number.
bool ParseDecimal(const std::string& text, int& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '\r' || *begin == '\n'))
        ++begin;
    if (end - begin >= 2 && *begin == '+' && begin[1] >= '0' && begin[1] <= '9')
        ++begin;
    return std::from_chars(begin, end, value).ec == std::errc();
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
    m_blob.reset();
    m_blobSize = 0;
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
    return ReadBlobEntry(archive, "result_rows", m_blob, m_blobSize);
}

// Each field must start inside the entry itself: the NUL added after it only ends a last field that
// lacks its own, and is never read as one more empty field or row.
bool CQuerySlot::NextRow(CSqlRow* row) {
    if (row == nullptr) {
        CSqlRow fetched;
        if (!NextRow(&fetched))
            return false;
        TakeCurrentRow(fetched);
        return true;
    }
    if (m_blob == nullptr || m_rowsRead >= m_rowCount)
        return false;
    const std::size_t span =
        row->AssignShared(m_blob, m_blob.get() + m_cursor, m_blobSize - m_cursor, m_fieldCount);
    if (span == 0)
        return false;
    m_cursor += span;
    ++m_rowsRead;
    return true;
}

void CQuerySlot::TakeCurrentRow(const CSqlRow& row) {
    m_currentRow.clear();
    for (int field = 0; field < row.FieldCount(); ++field)
        m_currentRow.emplace_back(row.GetField(field));
}

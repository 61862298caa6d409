/*
 * Fills a reusable row from the server's NUL-terminated Windows-1250 fields and reads them back as
 * text or numbers. AssignEncoded copies the fields into the row and converts them to UTF-8 only
 * when a byte is above 0x7F. AssignShared points into a shared block and holds the block alive
 * when every byte is ASCII, and otherwise converts into the row's own copy. Both fill m_offsets,
 * the start of each field, which GetField adds to whichever store Fields() selects.
 */
#include "net/CSqlRow.h"

#include "net/NetLimits.h"
#include "platform/core/Cp1250.h"
#include "platform/core/NumberText.h"

#include <cstring>
#include <string_view>

namespace {

bool IsAscii(const char* bytes, std::size_t length) {
    // ORing every byte keeps the top bit if any byte had it: bytes 0x41 and 0xE8 give 0xE9, so the
    // row is not ASCII.
    unsigned char any = 0;
    for (std::size_t i = 0; i < length; ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return any < 0x80;
}

} // namespace

std::size_t EncodedRowSpan(const char* bytes, std::size_t length, int fieldCount) {
    std::size_t position = 0;
    for (int field = 0; field < fieldCount; ++field) {
        if (position >= length)
            return 0;
        const void* end = std::memchr(bytes + position, '\0', length - position);
        if (end == nullptr)
            return 0;
        // The next field starts just past this NUL; for "ab\0c\0" and two fields the span is 5.
        position = static_cast<std::size_t>(static_cast<const char*>(end) - bytes) + 1;
    }
    return position;
}

const char* CSqlRow::GetField(int index) const {
    if (!m_hasRow || index < 0 || index >= m_fieldCount)
        return nullptr;
    return Fields() + m_offsets[static_cast<std::size_t>(index)];
}

std::string CSqlRow::Text(int index) const {
    const char* field = GetField(index);
    return field != nullptr ? field : "";
}

std::uint32_t CSqlRow::Unsigned(int index) const {
    const char* field = GetField(index);
    return field != nullptr ? plat::LeadingUint32(field) : 0;
}

std::int32_t CSqlRow::Signed(int index) const {
    const char* field = GetField(index);
    return field != nullptr ? plat::LeadingInt32(field) : 0;
}

bool CSqlRow::AssignEncoded(const char* bytes, std::size_t length, int fieldCount) {
    // Resetting first means every false return leaves no row.
    Reset();
    if (fieldCount < 0)
        return false;
    // Zero fields also give a span of 0, which is why only a positive count with span 0 fails.
    const std::size_t span = EncodedRowSpan(bytes, length, fieldCount);
    if (span == 0 && fieldCount > 0)
        return false;
    // Numbers and dates are plain ASCII, which both encodings share: most rows need no conversion.
    if (IsAscii(bytes, span))
        m_data.assign(bytes, span);
    else
        m_data = plat::Cp1250ToUtf8(std::string_view(bytes, span));
    // Converted text can differ in length from the received bytes, so the offsets come from
    // m_data, while m_encodedLength keeps the received span.
    m_offsets.resize(static_cast<std::size_t>(fieldCount));
    SetOffsetsFromData();
    m_fieldCount = fieldCount;
    m_encodedLength = span;
    m_hasRow = true;
    return true;
}

void CSqlRow::SetOffsetsFromData() {
    std::size_t position = 0;
    for (std::uint32_t& offset : m_offsets) {
        offset = static_cast<std::uint32_t>(position);
        position += std::strlen(m_data.data() + position) + 1;
    }
}

// One pass over the bytes finds the fields and whether any byte needs converting; the block's NUL
// after the bytes stops the last field's scan, so no field is scanned twice.
std::size_t CSqlRow::AssignShared(const std::shared_ptr<const char[]>& block, const char* bytes,
                                  std::size_t length, int fieldCount) {
    if (fieldCount <= 0)
        return 0;
    // Offsets are collected in m_walk and swapped in only once every field was found, so a field
    // starting at or past length leaves m_offsets as it was; the old offsets become scratch space
    // for the next row.
    m_walk.resize(static_cast<std::size_t>(fieldCount));
    const auto* scan = reinterpret_cast<const unsigned char*>(bytes);
    unsigned char any = 0;
    std::size_t position = 0;
    for (std::uint32_t& offset : m_walk) {
        if (position >= length)
            return 0;
        offset = static_cast<std::uint32_t>(position);
        while (scan[position] != 0)
            any |= scan[position++];
        // With length 4, bytes "ab\0c" and the block's NUL after them, two fields start at 0 and 3
        // and the span is 5.
        ++position;
    }
    m_offsets.swap(m_walk);
    if (any < 0x80) {
        // ASCII bytes already read as UTF-8, so the row reads the block in place.
        m_shared = bytes;
        // The same block for row after row: no count of its owners changes.
        if (m_block != block)
            m_block = block;
    } else {
        m_shared = nullptr;
        m_data = plat::Cp1250ToUtf8(std::string_view(bytes, position));
        SetOffsetsFromData();
    }
    m_fieldCount = fieldCount;
    m_encodedLength = position;
    m_hasRow = true;
    return position;
}

void CSqlRow::Reset() {
    m_fieldCount = 0;
    m_hasRow = false;
    m_encodedLength = 0;
    m_data.clear();
    m_shared = nullptr;
    m_block.reset();
    m_offsets.clear();
}

bool AssignLegacyRow(CSqlRow& row, std::uint32_t fieldCount, std::string_view data) {
    // Five fields cannot fit in four bytes; rejecting such counts first also keeps the cast to int
    // in range.
    if (fieldCount > data.size() || fieldCount > static_cast<std::uint32_t>(kMaxResultFields)) {
        row.Reset();
        return false;
    }
    return row.AssignEncoded(data.data(), data.size(), static_cast<int>(fieldCount));
}

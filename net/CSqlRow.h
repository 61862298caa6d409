#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One fetched result row, owned by the caller and reused from row to row. Fields arrive from the
// server as Windows-1250 texts and are kept here as UTF-8. A row of plain ASCII taken from a shared
// block (a whole unpacked result) is read where it lies: the row shares the block instead of copying
// its bytes, so its texts outlive the result as a copy's would.
class CSqlRow {
public:
    // The text of field index, or null for an index outside the row or when no row was fetched.
    // The text stays valid until the next fetch into this row.
    const char* GetField(int index) const;
    int FieldCount() const { return m_fieldCount; }
    // Typed readings of a field, so that callers never parse fields by hand. A missing field reads
    // as empty text and as 0. Numbers are the field's leading decimal number as the C library reads
    // it, clamped into 32 bits (plat::LeadingUint32 and plat::LeadingInt32).
    std::string Text(int index) const;
    std::uint32_t Unsigned(int index) const;
    std::int32_t Signed(int index) const;
    // Bytes of the fields as the server sent them (NUL-terminated fields back to back).
    std::size_t EncodedLength() const { return m_encodedLength; }

    // Takes fieldCount NUL-terminated Windows-1250 fields from the start of the bytes. False, and no
    // row, when the bytes do not hold them; the walk never reads past length.
    bool AssignEncoded(const char* bytes, std::size_t length, int fieldCount);
    // Takes fieldCount fields from the start of the bytes, which lie inside the block and are followed
    // by a NUL of the block's own (bytes[length]). Each field must start before length; the last may
    // end on that NUL. Returns the bytes the fields span (the NUL included where it ended the last
    // one), or 0 when the bytes end first, and then leaves the row as it was.
    std::size_t AssignShared(const std::shared_ptr<const char[]>& block, const char* bytes,
                             std::size_t length, int fieldCount);
    // Back to "no row fetched".
    void Reset();

private:
    const char* Fields() const { return m_shared != nullptr ? m_shared : m_data.data(); }
    void SetOffsetsFromData();

    int m_fieldCount = 0;
    bool m_hasRow = false;
    std::size_t m_encodedLength = 0;
    // The fields: in the shared block from m_shared when set, else the row's own converted copy.
    std::string m_data;
    const char* m_shared = nullptr;
    std::shared_ptr<const char[]> m_block;
    std::vector<std::uint32_t> m_offsets;
    // Where the fields of a row being taken start, until the row is known to hold them all.
    std::vector<std::uint32_t> m_walk;
};

// A row of the legacy road: the field count of its header and the data that followed. False, and no
// row, for a count the data cannot hold (each field needs at least its NUL) or above the columns a
// result can have.
bool AssignLegacyRow(CSqlRow& row, std::uint32_t fieldCount, std::string_view data);

// Where the fieldCount NUL-terminated fields at the start of the bytes end (just after the last
// NUL), or 0 when the bytes end first. Zero fields span nothing.
std::size_t EncodedRowSpan(const char* bytes, std::size_t length, int fieldCount);

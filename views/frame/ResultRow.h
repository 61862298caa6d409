#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One result row as texts, with the typed readings of CSqlRow: a missing field reads as empty text
// and as 0; numbers are the field's leading decimal number, clamped into 32 bits.
class ResultRow {
public:
    ResultRow() = default;
    explicit ResultRow(std::vector<std::string> fields) : m_fields(std::move(fields)) {}

    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    const std::string& Text(int index) const;
    std::uint32_t Unsigned(int index) const;
    std::int32_t Signed(int index) const;
    const std::vector<std::string>& Fields() const { return m_fields; }

private:
    std::vector<std::string> m_fields;
};

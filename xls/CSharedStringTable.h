#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The workbook's table of cell texts: each distinct text once, cells refer to it by index.
class CSharedStringTable {
public:
    // The index of the text, added when it is new; every call counts as one reference.
    std::uint32_t Add(const std::u16string& text);
    // The index of a text added before.
    std::uint32_t IndexOf(const std::u16string& text) const { return m_indexes.at(text); }
    std::uint32_t Count() const { return static_cast<std::uint32_t>(m_texts.size()); }

    // The SST record with its CONTINUE records, then the EXTSST record that points into them, at the
    // end of the stream (EXTSST holds absolute stream positions).
    void AppendRecords(std::string& stream) const;

private:
    std::unordered_map<std::u16string, std::uint32_t> m_indexes;
    std::vector<const std::u16string*> m_texts;
    std::uint32_t m_references = 0;
};

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class CSharedStringTable;

// One worksheet of text cells, addressed by row and column from 0. A cell set twice keeps its last
// text; cells never set stay empty (no cell at all, unlike an empty text).
class CXlsSheet {
public:
    // The format's limits: 65536 rows, 256 columns, 32767 UTF-16 units of text per cell.
    static constexpr std::uint32_t kMaxRows = 65536;
    static constexpr std::uint32_t kMaxColumns = 256;
    static constexpr std::size_t kMaxTextUnits = 32767;

    explicit CXlsSheet(std::u16string name) : m_name(std::move(name)) {}

    // False, and nothing stored, for a place or a text beyond the limits.
    bool SetText(std::uint32_t row, std::uint32_t column, std::string_view utf8);

    const std::u16string& Name() const { return m_name; }
    std::size_t CellCount() const { return m_cells.size(); }

    // Puts every text into the table, in the order the cells are written.
    void CollectTexts(CSharedStringTable& texts) const;
    // The sheet's substream, from its BOF to its EOF, at the end of the stream; `texts` must have
    // collected this sheet's texts. The selected sheet is the one shown when the workbook opens.
    void AppendRecords(std::string& stream, const CSharedStringTable& texts, bool selected) const;

private:
    static std::uint32_t Key(std::uint32_t row, std::uint32_t column) { return row << 8 | column; }

    std::u16string m_name;
    // By row, then column: the order of the records.
    std::map<std::uint32_t, std::u16string> m_cells;
};

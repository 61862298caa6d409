/*
 * Keeps a sheet's texts in a map keyed by row and column and writes them as a BIFF8 worksheet
 * substream. CollectTexts must fill the shared string table before AppendRecords, which looks up
 * each text's index there. AppendRecords first folds the sorted cells into one span per row. It
 * then writes BOF, DIMENSIONS, blocks of ROW records each followed by their LABELSST cells, then
 * WINDOW2 and EOF.
 */
#include "xls/CXlsSheet.h"

#include "platform/core/Utf8Text.h"
#include "xls/BiffRecord.h"
#include "xls/ByteOrder.h"
#include "xls/CSharedStringTable.h"

#include <algorithm>
#include <vector>

namespace {

// Excel writes its rows in blocks of 32: the ROW records of a block, then the block's cells.
constexpr std::size_t kRowsPerBlock = 32;
constexpr std::uint16_t kDefaultRowHeight = 0x00FF; // twips, for the default 10-point font

// A row that has cells, with its first and last used column, both inclusive.
struct RowSpan {
    std::uint32_t row;
    std::uint32_t firstColumn;
    std::uint32_t lastColumn;
};

// A key holds the row above the low 8 bits and the column in them; any column below 256 fits.
std::uint32_t RowOf(std::uint32_t key) {
    return key >> 8;
}

std::uint32_t ColumnOf(std::uint32_t key) {
    return key & 0xFF;
}

// Rows must be in ascending order, as AppendRecords builds them, so the first and last span give
// the row range, while columns come from every span. Both ends are exclusive: cells at (2,3) and
// (5,1) give rows 2 to 6 and columns 1 to 4.
void AppendDimensions(std::string& stream, const std::vector<RowSpan>& rows) {
    std::string data;
    if (rows.empty()) {
        data.assign(14, '\0');
    } else {
        std::uint32_t firstColumn = CXlsSheet::kMaxColumns;
        std::uint32_t lastColumn = 0;
        for (const RowSpan& span : rows) {
            firstColumn = std::min(firstColumn, span.firstColumn);
            lastColumn = std::max(lastColumn, span.lastColumn);
        }
        AppendUint32(data, rows.front().row);
        AppendUint32(data, rows.back().row + 1);
        AppendUint16(data, static_cast<std::uint16_t>(firstColumn));
        AppendUint16(data, static_cast<std::uint16_t>(lastColumn + 1));
        AppendUint16(data, 0);
    }
    AppendBiffRecord(stream, biff::kDimensions, data);
}

void AppendRow(std::string& stream, const RowSpan& span) {
    std::string data;
    AppendUint16(data, static_cast<std::uint16_t>(span.row));
    AppendUint16(data, static_cast<std::uint16_t>(span.firstColumn));
    AppendUint16(data, static_cast<std::uint16_t>(span.lastColumn + 1));
    AppendUint16(data, kDefaultRowHeight);
    AppendUint16(data, 0);
    AppendUint16(data, 0);
    // No outline, default height; the row's own format (15) is not in force.
    AppendUint32(data, 0x000F0100);
    AppendBiffRecord(stream, biff::kRow, data);
}

void AppendLabelSst(std::string& stream, std::uint32_t key, std::uint32_t textIndex) {
    std::string data;
    AppendUint16(data, static_cast<std::uint16_t>(RowOf(key)));
    AppendUint16(data, static_cast<std::uint16_t>(ColumnOf(key)));
    AppendUint16(data, biff::kCellFormat);
    AppendUint32(data, textIndex);
    AppendBiffRecord(stream, biff::kLabelSst, data);
}

void AppendWindow2(std::string& stream, bool selected) {
    // Grid lines, headers, zeros, automatic grid colour, outline symbols.
    std::uint16_t flags = 0x00B6;
    if (selected)
        flags |= 0x0600; // selected and shown
    std::string data;
    AppendUint16(data, flags);
    AppendUint16(data, 0);    // first row shown
    AppendUint16(data, 0);    // first column shown
    AppendUint16(data, 0x40); // grid colour: the window text colour
    AppendUint16(data, 0);
    AppendUint16(data, 0); // page break preview zoom: default
    AppendUint16(data, 0); // normal zoom: default
    AppendUint32(data, 0);
    AppendBiffRecord(stream, biff::kWindow2, data);
}

} // namespace

// Both checks run before anything is stored, so a rejected call leaves an earlier text of that
// cell in place. The length counts UTF-16 units after conversion.
bool CXlsSheet::SetText(std::uint32_t row, std::uint32_t column, std::string_view utf8) {
    if (row >= kMaxRows || column >= kMaxColumns)
        return false;
    std::u16string text = plat::Utf8ToUtf16(utf8);
    if (text.size() > kMaxTextUnits)
        return false;
    m_cells[Key(row, column)] = std::move(text);
    return true;
}

void CXlsSheet::CollectTexts(CSharedStringTable& texts) const {
    for (const auto& [key, text] : m_cells)
        texts.Add(text);
}

void CXlsSheet::AppendRecords(std::string& stream, const CSharedStringTable& texts, bool selected) const {
    std::vector<RowSpan> rows;
    // Map order is row then column, so a new span starts whenever the row changes, and the last
    // cell seen in a row sets its last column.
    for (const auto& [key, text] : m_cells) {
        if (rows.empty() || rows.back().row != RowOf(key))
            rows.push_back({RowOf(key), ColumnOf(key), ColumnOf(key)});
        rows.back().lastColumn = ColumnOf(key);
    }

    AppendBofRecord(stream, biff::kWorksheet);
    AppendDimensions(stream, rows);
    // One iterator runs across all blocks, so each cell is written once, right after the ROW
    // records of its block. Rows without cells have no span, so the block's last span row bounds
    // its cells.
    auto cell = m_cells.begin();
    for (std::size_t first = 0; first < rows.size(); first += kRowsPerBlock) {
        const std::size_t end = std::min(rows.size(), first + kRowsPerBlock);
        for (std::size_t i = first; i < end; ++i)
            AppendRow(stream, rows[i]);
        for (; cell != m_cells.end() && RowOf(cell->first) <= rows[end - 1].row; ++cell)
            AppendLabelSst(stream, cell->first, texts.IndexOf(cell->second));
    }
    AppendWindow2(stream, selected);
    AppendEofRecord(stream);
}

/*
 * Keeps a list's rows as a packed array of small records, with all of a row's cell texts in one
 * arena piece where each cell is a 7-bit-group length followed by its bytes. Reads walk the
 * lengths to reach a column. Writes either rewrite the piece in place, grow it in place while it
 * is the newest, or move it to a new piece, counting the bytes left behind. Once those bytes
 * outweigh both a floor and the live bytes, every row is copied into a fresh arena. Flag changes
 * keep the changed and marked counts in step, and a sort gathers the rows into the spare array.
 */
#include "ui/list/CListRows.h"

#include "ui/list/ListRowFlags.h"

#include <algorithm>
#include <cstring>

namespace {

// Texts replaced or deleted leave room behind; once it outgrows the room the rows use (and this
// floor), the rows are packed afresh. A fill never leaves any: a row grows in place while it is the
// newest.
constexpr std::size_t kRepackFloorBytes = std::size_t{1} << 20;

// Bytes the length prefix takes, one per 7 bits: 127 takes 1, and 200 takes 2 because 200 shifted
// right by 7 is 1, which is below 0x80.
std::size_t LengthSize(std::size_t length) {
    std::size_t bytes = 1;
    for (; length >= 0x80; length >>= 7)
        ++bytes;
    return bytes;
}

// Writes the low 7 bits first and sets the high bit on every byte but the last, so 200 becomes
// 0xC8 then 0x01; returns the byte after the prefix.
char* WriteLength(char* out, std::size_t length) {
    for (; length >= 0x80; length >>= 7)
        *out++ = static_cast<char>((length & 0x7F) | 0x80);
    *out++ = static_cast<char>(length);
    return out;
}

// Undoes WriteLength by gathering 7 bits per byte until a byte has its high bit clear, and returns
// where the text starts.
const char* ReadLength(const char* in, std::size_t& length) {
    length = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*in++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return in;
    }
}

// There is no per-column index, so reaching a column means walking every earlier cell of the row.
const char* SkipCells(const char* cells, std::size_t count) {
    for (std::size_t cell = 0; cell < count; ++cell) {
        std::size_t length = 0;
        cells = ReadLength(cells, length);
        cells += length;
    }
    return cells;
}

std::string_view CellAt(const char* cells, std::size_t column) {
    std::size_t length = 0;
    const char* text = ReadLength(SkipCells(cells, column), length);
    return {text, length};
}

// The count check keeps memcpy from being called with pointers that may be null, as a row's cells
// are when there are no columns.
void CopyBytes(char* to, const char* from, std::size_t count) {
    if (count > 0)
        std::memcpy(to, from, count);
}

} // namespace

// An index past the end appends, and a negative one inserts at the front.
int CListRows::InsertRow(int row) {
    row = std::clamp(row, 0, RowCount());
    m_rows.insert(static_cast<std::size_t>(row), Row{NewEmptyCells(), 0});
    return row;
}

// Returns null when there are no columns; a later InsertColumn gives such rows their one empty
// cell through Repack.
char* CListRows::NewEmptyCells() {
    if (m_columnCount == 0)
        return nullptr;
    char* cells = m_arena.Allocate(m_columnCount);
    std::memset(cells, 0, m_columnCount); // every cell a zero length
    return cells;
}

// The arena knows the newest piece's exact length, which may have been resized in place; for any
// other row the length is found by walking all its cells.
std::size_t CListRows::CellsSize(const char* cells) const {
    if (m_arena.IsNewest(cells))
        return m_arena.NewestSize();
    return m_columnCount == 0 ? 0 : static_cast<std::size_t>(SkipCells(cells, m_columnCount) - cells);
}

// The row's flags are taken out of the counts and its bytes booked as unused before the erase,
// while the row can still be read; the arena keeps those bytes until a repack.
bool CListRows::DeleteRow(int row) {
    if (!IsRow(row))
        return false;
    const Row& deleted = m_rows[static_cast<std::size_t>(row)];
    CountFlags(deleted.itemData, -1);
    m_unusedBytes += CellsSize(deleted.cells);
    m_rows.erase(static_cast<std::size_t>(row));
    RepackIfWasteful();
    return true;
}

// The column count is kept, so rows inserted later still get that many cells.
void CListRows::DeleteAllRows() {
    m_rows.release();
    m_spareRows.release();
    m_arena.Clear();
    m_unusedBytes = 0;
    m_changedRows = 0;
    m_markedRows = 0;
}

// An index past the last column appends. Repack runs while m_columnCount still holds the old
// count, which it needs to walk each row's existing cells.
void CListRows::InsertColumn(int index) {
    if (index < 0)
        return;
    Repack(std::min(static_cast<std::size_t>(index), m_columnCount));
    ++m_columnCount;
}

// Rows and their item data stay, but each row's cells become null until a column is inserted.
void CListRows::RemoveAllColumns() {
    m_columnCount = 0;
    m_arena.Clear();
    m_unusedBytes = 0;
    for (Row& row : m_rows)
        row.cells = nullptr;
}

// CellsSize still consults the old arena's newest piece during the loop, so m_arena may only be
// replaced after it. For example, cells [01 'a'][00] with addedColumn 1 give before 2, and the new
// piece is [01 'a'][00][00]. Rows are written in row order, so after a sort their cells lie in
// order again.
void CListRows::Repack(std::size_t addedColumn) {
    CListTextArena packed;
    const std::size_t added = addedColumn <= m_columnCount ? 1 : 0;
    for (Row& row : m_rows) {
        const std::size_t size = CellsSize(row.cells);
        std::size_t before = size;
        if (added != 0)
            before = m_columnCount == 0
                         ? 0
                         : static_cast<std::size_t>(SkipCells(row.cells, addedColumn) - row.cells);
        char* cells = packed.Allocate(size + added);
        CopyBytes(cells, row.cells, before);
        if (added != 0)
            cells[before] = 0;
        CopyBytes(cells + before + added, row.cells + before, size - before);
        row.cells = cells;
    }
    m_arena = std::move(packed);
    m_unusedBytes = 0;
}

// With 3 MiB handed out and 2 MiB unused, the live bytes are 1 MiB, and 2 MiB exceeds both that
// and the floor, so a repack runs. The column past the last means no cell is added.
void CListRows::RepackIfWasteful() {
    if (m_unusedBytes > kRepackFloorBytes && m_unusedBytes > m_arena.Used() - m_unusedBytes)
        Repack(m_columnCount + 1);
}

std::string_view CListRows::Text(int row, int column) const {
    if (!IsRow(row) || column < 0 || static_cast<std::size_t>(column) >= m_columnCount)
        return {};
    return CellAt(m_rows[static_cast<std::size_t>(row)].cells, static_cast<std::size_t>(column));
}

// `changed` is reset first so that every early return reports false; a repack is only tried after
// a real change.
bool CListRows::SetText(int row, int column, std::string_view text, bool* changed) {
    if (changed != nullptr)
        *changed = false;
    if (!IsRow(row) || column < 0 || static_cast<std::size_t>(column) >= m_columnCount)
        return false;
    if (ReplaceCell(m_rows[static_cast<std::size_t>(row)], static_cast<std::size_t>(column), text)) {
        if (changed != nullptr)
            *changed = true;
        RepackIfWasteful();
    }
    return true;
}

bool CListRows::ReplaceCell(Row& row, std::size_t column, std::string_view text) {
    char* cells = row.cells;
    char* cellStart = const_cast<char*>(SkipCells(cells, column));
    std::size_t oldLength = 0;
    const char* oldText = ReadLength(cellStart, oldLength);
    if (std::string_view(oldText, oldLength) == text)
        return false;
    const char* cellEnd = oldText + oldLength;
    const std::size_t size = CellsSize(cells);
    // A text taken from this very row would be overwritten while it is being moved.
    std::string ownText;
    if (text.data() >= cells && text.data() < cells + size) {
        ownText.assign(text);
        text = ownText;
    }
    // For example, replacing a 1-byte text with a 200-byte one turns a 2-byte cell into a 202-byte
    // cell, because the prefix grows to 2 bytes.
    const auto before = static_cast<std::size_t>(cellStart - cells);
    const auto after = static_cast<std::size_t>(cells + size - cellEnd);
    const std::size_t newCell = LengthSize(text.size()) + text.size();
    const std::size_t newSize = before + newCell + after;

    // In place, the newest row resizes; a shorter row anywhere shrinks and books its freed tail as
    // unused; a longer row moves to a new piece and books the whole old piece as unused, whose
    // bytes stay intact.
    char* target = cells;
    if (m_arena.IsNewest(cells) && m_arena.ResizeNewest(newSize)) {
        // The newest row grows or shrinks where it is: a fill writes each row once.
    } else if (newSize <= size) {
        m_unusedBytes += size - newSize;
    } else {
        target = m_arena.Allocate(newSize);
        CopyBytes(target, cells, before);
        m_unusedBytes += size;
    }
    // The cells after the changed one move to their new place first (they may overlap it).
    std::memmove(target + before + newCell, cellEnd, after);
    CopyBytes(WriteLength(target + before, text.size()), text.data(), text.size());
    row.cells = target;
    return true;
}

std::uint32_t CListRows::ItemData(int row) const {
    return IsRow(row) ? m_rows[static_cast<std::size_t>(row)].itemData : 0;
}

// A direction of -1 takes a row's flags out of the counts and +1 adds them in; each of the two
// flags is counted on its own.
void CListRows::CountFlags(std::uint32_t itemData, int direction) {
    if (itemData & ROWFLAG_CHANGED)
        m_changedRows += direction;
    if (itemData & ROWFLAG_DELETE)
        m_markedRows += direction;
}

// The old flags come out before the new ones go in: going from CHANGED to CHANGED|DELETE moves the
// changed count by -1 then +1, and the marked count by +1.
bool CListRows::SetRowFlags(int row, std::uint32_t newItemData) {
    if (!IsRow(row))
        return false;
    std::uint32_t& itemData = m_rows[static_cast<std::size_t>(row)].itemData;
    CountFlags(itemData, -1);
    CountFlags(newItemData, +1);
    itemData = newItemData;
    return true;
}

std::uint32_t CListRows::Tag(int row) const {
    return IsRow(row) ? m_rows[static_cast<std::size_t>(row)].tag : 0;
}

bool CListRows::SetTag(int row, std::uint32_t tag) {
    if (!IsRow(row))
        return false;
    m_rows[static_cast<std::size_t>(row)].tag = tag;
    return true;
}

// For a row outside the list, ItemData gives 0 and SetRowFlags returns false, so nothing changes.
bool CListRows::AddRowFlag(int row, std::uint32_t flag) {
    return SetRowFlags(row, ItemData(row) | flag);
}

// The counts are zeroed directly, since no row keeps any flag.
void CListRows::ClearAllRowFlags() {
    for (Row& row : m_rows)
        row.itemData &= ROWFLAG_SORT_INDEX_MASK;
    m_changedRows = 0;
    m_markedRows = 0;
}

// The position is cut to the sort-index bits, so it wraps once there are more rows than those bits
// can number.
void CListRows::NumberRows() {
    std::uint32_t position = 0;
    for (Row& row : m_rows)
        row.itemData = (row.itemData & ROWFLAG_ALL_FLAGS) | (position++ & ROWFLAG_SORT_INDEX_MASK);
}

// An order of the wrong size leaves the rows untouched.
void CListRows::Reorder(const std::vector<int>& order) {
    const std::size_t count = m_rows.size();
    if (order.size() != count)
        return;
    // Gathered into the room the last sort left: the reads jump about the rows, but each is known
    // ahead and fetched early. Following the permutation's cycles in place would wait on memory at
    // every row.
    constexpr std::size_t kAhead = 16;
    m_spareRows.resize(count);
    for (std::size_t position = 0; position < count; ++position) {
        if (position + kAhead < count) {
            const auto ahead = static_cast<std::size_t>(order[position + kAhead]);
            if (ahead < count)
                __builtin_prefetch(&m_rows[ahead]);
        }
        // An entry outside the rows, a negative one included once it is cast to unsigned, stops
        // the gather before the swap, so m_rows keeps its old order.
        const auto from = static_cast<std::size_t>(order[position]);
        if (from >= count)
            return;
        m_spareRows[position] = m_rows[from];
    }
    // The old array becomes the spare, so the next sort reuses its room.
    m_rows.swap(m_spareRows);
}

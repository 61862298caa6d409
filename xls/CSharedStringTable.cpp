#include "xls/CSharedStringTable.h"

#include "xls/BiffRecord.h"
#include "xls/ByteOrder.h"

#include <algorithm>

namespace {

// EXTSST divides the table into at most this many buckets of at least 8 texts.
constexpr std::size_t kMaxBuckets = 128;
constexpr std::size_t kMinBucketSize = 8;

bool FitsInOneByte(const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit <= 0xFF; });
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// Where a text begins: which record (0 = the SST record) and where within its data.
struct TextPlace {
    std::size_t record;
    std::size_t offset;
};

// The table's data cut into record-sized pieces. A text's length and flags never part from its first
// character; the rest of a text may go on in the next record, which then opens with the flags byte
// again. A surrogate pair stays whole.
class CSstPieces {
public:
    CSstPieces() : m_pieces(1) {}

    std::string& Current() { return m_pieces.back(); }
    std::size_t Room() const { return biff::kMaxRecordData - m_pieces.back().size(); }
    TextPlace Here() const { return {m_pieces.size() - 1, m_pieces.back().size()}; }
    const std::vector<std::string>& Pieces() const { return m_pieces; }

    TextPlace AppendText(const std::u16string& text) {
        const bool compressed = FitsInOneByte(text);
        const std::size_t unitSize = compressed ? 1 : 2;
        const std::uint8_t flags = compressed ? 0x00 : 0x01;
        const std::size_t firstUnits =
            text.empty() ? 0 : (IsHighSurrogate(text[0]) && text.size() > 1 ? 2 : 1);
        if (Room() < 3 + firstUnits * unitSize)
            m_pieces.emplace_back();
        const TextPlace place = Here();
        AppendUint16(Current(), static_cast<std::uint16_t>(text.size()));
        AppendUint8(Current(), flags);
        for (std::size_t pos = 0; pos < text.size();) {
            std::size_t count = std::min(Room() / unitSize, text.size() - pos);
            if (count > 0 && pos + count < text.size() && IsHighSurrogate(text[pos + count - 1]))
                --count;
            if (count == 0) {
                m_pieces.emplace_back();
                AppendUint8(Current(), flags);
                continue;
            }
            for (std::size_t i = pos; i < pos + count; ++i) {
                if (compressed)
                    AppendUint8(Current(), static_cast<std::uint8_t>(text[i]));
                else
                    AppendUint16(Current(), text[i]);
            }
            pos += count;
        }
        return place;
    }

private:
    std::vector<std::string> m_pieces;
};

} // namespace

std::uint32_t CSharedStringTable::Add(const std::u16string& text) {
    ++m_references;
    const auto [entry, added] = m_indexes.try_emplace(text, static_cast<std::uint32_t>(m_texts.size()));
    if (added)
        m_texts.push_back(&entry->first);
    return entry->second;
}

void CSharedStringTable::AppendRecords(std::string& stream) const {
    const std::size_t bucketSize = std::min<std::size_t>(
        0xFFFF, std::max(kMinBucketSize, (m_texts.size() + kMaxBuckets - 1) / kMaxBuckets));
    CSstPieces pieces;
    AppendUint32(pieces.Current(), m_references);
    AppendUint32(pieces.Current(), Count());
    std::vector<TextPlace> bucketStarts;
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        const TextPlace place = pieces.AppendText(*m_texts[i]);
        if (i % bucketSize == 0)
            bucketStarts.push_back(place);
    }

    std::vector<std::size_t> recordStarts;
    for (std::size_t i = 0; i < pieces.Pieces().size(); ++i) {
        recordStarts.push_back(stream.size());
        AppendBiffRecord(stream, i == 0 ? biff::kSst : biff::kContinue, pieces.Pieces()[i]);
    }

    // Each bucket: the absolute position of its first text and that text's offset within its record,
    // both counting the record's 4-byte header.
    std::string extSst;
    AppendUint16(extSst, static_cast<std::uint16_t>(bucketSize));
    for (const TextPlace& start : bucketStarts) {
        AppendUint32(extSst, static_cast<std::uint32_t>(recordStarts[start.record] + 4 + start.offset));
        AppendUint16(extSst, static_cast<std::uint16_t>(4 + start.offset));
        AppendUint16(extSst, 0);
    }
    AppendBiffRecord(stream, biff::kExtSst, extSst);
}

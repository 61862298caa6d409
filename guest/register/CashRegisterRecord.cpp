/*
 * Encodes PLU records byte by byte in the header's layout; a clearing record is a zero-amount sale
 * line.
 */
#include "guest/register/CashRegisterRecord.h"

#include "platform/core/Cp1250.h"

namespace {

void AppendLittleEndian(std::string& bytes, std::uint32_t value) {
    // Low byte first: 1 becomes 01 00 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

} // namespace

std::string BuildPluRecord(std::uint32_t plu, std::int32_t amount, char type, std::string_view articleText) {
    std::string text = plat::Utf8ToCp1250(articleText);
    // The cut comes after encoding, so the limit counts Windows-1250 bytes, not UTF-8 ones.
    if (text.size() > kPluTextLimit)
        text.resize(kPluTextLimit);
    std::string record(1, 'D');
    AppendLittleEndian(record, plu);
    AppendLittleEndian(record, static_cast<std::uint32_t>(amount));
    record.push_back(type);
    return record + text;
}

std::string BuildPluClearingRecord(std::uint32_t plu) {
    return BuildPluRecord(plu, 0, kPluTypeSale, kClearedArticleText);
}

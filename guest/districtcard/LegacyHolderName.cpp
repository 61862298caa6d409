/*
 * Rebuilds the spelling that older desks produced for a holder name. Each character is turned into
 * one Windows-1252 byte, or its best fit, and the byte string is then decoded back as
 * Windows-1250.
 */
#include "guest/districtcard/LegacyHolderName.h"

#include "platform/core/Cp1250.h"

#include <array>

#include <QList>
#include <QString>

namespace {

// Windows-1252 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The Windows-1252 byte of a character, its best fit (the letter without its accents) or '?'.
char Cp1252BestFit(char32_t c) {
    // Below 0x80, and from 0xA0 to 0xFF, Windows-1252 bytes equal the Unicode code points, so the
    // character is its own byte: 'é' (U+00E9) becomes byte 0xE9.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // Slot i of the table stands for byte 0x80+i; slots holding 0 are skipped.
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    // Otherwise the first character of the canonical decomposition is used if it is ASCII: 'ő'
    // splits into 'o' plus a combining mark and gives 'o'. A letter with no decomposition, such as
    // 'ł', stays above 0x80 and gives '?'.
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    if (!decomposed.isEmpty() && decomposed.at(0).unicode() < 0x80)
        return static_cast<char>(decomposed.at(0).unicode());
    return '?';
}

} // namespace

std::string LegacyHolderName(std::string_view utf8Name) {
    std::string bytes;
    for (const char32_t c :
         QString::fromUtf8(utf8Name.data(), static_cast<qsizetype>(utf8Name.size())).toUcs4())
        bytes += Cp1252BestFit(c);
    return plat::Cp1250ToUtf8(bytes);
}

#include "platform/core/Cp1250.h"

#include <array>
#include <cstdint>

namespace plat {
namespace {

// Code points of bytes 0x80-0xFF. The five bytes that Windows-1250 leaves undefined map to the C1
// control with the same number so that any byte string survives a round trip.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr char16_t UpperHalfCodePoint(unsigned index) {
    return kUpperHalf[index] != 0 ? kUpperHalf[index] : static_cast<char16_t>(0x80 + index);
}

// Decodes one UTF-8 sequence at text[pos]; returns the code point or -1, and advances pos past what
// it consumed. A broken sequence (a stray continuation byte, a missing one, a lead byte that no
// sequence starts with) consumes one byte. A whole sequence that names no character consumes all its
// bytes: an overlong form (C0 A7 is a disguised apostrophe, C0 80 a disguised NUL), a surrogate, or
// a code point above U+10FFFF. Were such forms decoded, text checked or escaped as UTF-8 could turn
// into quotes, backslashes or NULs on the wire.
long DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    long codePoint = 0;
    long smallest = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        ++pos;
        return -1;
    }
    if (pos + extra >= text.size()) {
        ++pos;
        return -1;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return -1;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    pos += extra + 1;
    const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallest || isSurrogate || codePoint > 0x10FFFF)
        return -1;
    return codePoint;
}

// Every code point of the table lies below this bound, so a flat reverse table is small.
constexpr long kReverseTableSize = 0x2200;

constexpr std::array<unsigned char, kReverseTableSize> BuildReverseTable() {
    std::array<unsigned char, kReverseTableSize> table{};
    for (unsigned i = 0; i < kUpperHalf.size(); ++i)
        table[UpperHalfCodePoint(i)] = static_cast<unsigned char>(0x80 + i);
    return table;
}

constexpr auto kReverseTable = BuildReverseTable();

char EncodeCodePoint(long codePoint) {
    if (codePoint >= 0 && codePoint < 0x80)
        return static_cast<char>(codePoint);
    if (codePoint >= 0x80 && codePoint < kReverseTableSize && kReverseTable[codePoint] != 0)
        return static_cast<char>(kReverseTable[codePoint]);
    return '?';
}

void AppendUtf8(std::string& out, char16_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

std::string Utf8ToCp1250(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();)
        out += EncodeCodePoint(DecodeUtf8(utf8, pos));
    return out;
}

std::string Cp1250ToUtf8(std::string_view cp1250) {
    std::string out;
    out.reserve(cp1250.size() + cp1250.size() / 4);
    for (char c : cp1250) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else
            AppendUtf8(out, UpperHalfCodePoint(byte - 0x80));
    }
    return out;
}

std::size_t Cp1250Length(std::string_view utf8) {
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++length)
        DecodeUtf8(utf8, pos);
    return length;
}

} // namespace plat

/*
 * Decodes UTF-8 one code point at a time with strict checks, and converts text to UTF-16 from the
 * result. Utf8ToUtf16 walks the text through DecodeUtf8CodePoint, letting pos advance as far as
 * each call reports.
 */
#include "platform/core/Utf8Text.h"

namespace plat {

long DecodeUtf8CodePoint(std::string_view text, std::size_t& pos) {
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
    // A lead byte that promises more bytes than remain counts as a broken sequence and consumes
    // one byte.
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

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // UTF-16 never needs more code units than the UTF-8 has bytes, so this reserve is enough.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const long codePoint = DecodeUtf8CodePoint(utf8, pos);
        if (codePoint < 0) {
            out += u'\uFFFD';
        } else if (codePoint < 0x10000) {
            out += static_cast<char16_t>(codePoint);
        } else {
            // A code point above U+FFFF becomes a surrogate pair: U+1F600 gives offset 0xF600, so
            // 0xD83D then 0xDE00.
            const long offset = codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return out;
}

} // namespace plat

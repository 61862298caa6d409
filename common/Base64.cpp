/*
 * Encodes bytes as Base64 text with the standard alphabet and decodes it back. Sextet maps one
 * character to its 6-bit value and serves both the decoder and IsBase64Char.
 */
#include "common/Base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    // '=' and line breaks land here, which is what ends decoding.
    return -1;
}

} // namespace

bool IsBase64Char(char c) {
    return Sextet(c) >= 0;
}

std::string Base64Encode(const void* bytes, std::size_t length) {
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    std::string text;
    // Every started group of 3 bytes gives 4 characters, so this is the exact length.
    text.reserve((length + 2) / 3 * 4);
    for (std::size_t i = 0; i < length; i += 3) {
        const std::size_t left = length - i;
        // Missing trailing bytes count as zero bits. For example, the lone byte 0x4D gives group
        // 0x4D0000, sextets 19 and 16, and so "TQ==".
        const std::uint32_t group = (std::uint32_t{data[i]} << 16) |
                                    (left > 1 ? std::uint32_t{data[i + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{data[i + 2]} : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::string Base64Encode(std::string_view bytes) {
    return Base64Encode(bytes.data(), bytes.size());
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t group = 0;
    int count = 0;
    for (char c : text) {
        const int sextet = Sextet(c);
        if (sextet < 0)
            break;
        group = (group << 6) | static_cast<std::uint32_t>(sextet);
        // Each 4 characters carry 24 bits, written out high byte first.
        if (++count == 4) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    // 2 leftover characters hold 12 bits, and their top 8 are one byte ("TQ": 1232 >> 4 = 77). 3
    // leftover characters hold 18 bits and give two bytes. A single leftover character gives
    // nothing.
    if (count == 2) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (count == 3) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return bytes;
}

std::string Base64DecodeToString(std::string_view text) {
    const auto bytes = Base64Decode(text);
    return std::string(bytes.begin(), bytes.end());
}

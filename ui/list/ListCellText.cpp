/*
 * Counts the characters of UTF-8 text by skipping continuation bytes. That count is used to mask
 * passwords and to decide when a cell is long.
 */
#include "ui/list/ListCellText.h"

#include <algorithm>

std::size_t CharacterCount(std::string_view utf8) {
    // Continuation bytes (10xxxxxx) belong to the character before them.
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string MaskedPasswordText(std::string_view utf8) {
    // "é" is two bytes but one character, so it becomes a single "*".
    return std::string(CharacterCount(utf8), '*');
}

bool IsLongCellText(std::string_view utf8) {
    return CharacterCount(utf8) >= kLongCellCharacters;
}

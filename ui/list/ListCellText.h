#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Cells of this many characters or more are drawn whole (clipped at the cell's edge) instead of
// shortened with an ellipsis, so that long notes can be read as far as the column reaches.
constexpr std::size_t kLongCellCharacters = 260;

// Characters of a UTF-8 text (each is one byte in the program's single-byte form).
std::size_t CharacterCount(std::string_view utf8);

// A password cell shown masked: one "*" per character.
std::string MaskedPasswordText(std::string_view utf8);

bool IsLongCellText(std::string_view utf8);

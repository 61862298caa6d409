#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Standard alphabet with '=' padding, no line breaks.
std::string Base64Encode(const void* bytes, std::size_t length);
std::string Base64Encode(std::string_view bytes);
// Reads until the end, the first '=' or the first character outside the alphabet (a line break
// ends the decoding); a final group of 2 or 3 characters gives 1 or 2 bytes.
std::vector<std::uint8_t> Base64Decode(std::string_view text);
std::string Base64DecodeToString(std::string_view text);
bool IsBase64Char(char c);

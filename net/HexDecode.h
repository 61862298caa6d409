#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Each pair of hexadecimal digits gives one byte. An empty text, one of odd length or one with a
// character that is not a hexadecimal digit gives no bytes.
std::vector<std::uint8_t> HexDecode(std::string_view hex);

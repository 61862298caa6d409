#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The first `count` characters (code points) of a UTF-8 text. Limits that the server's tables and
// outside programs count in characters are cut with this, never by bytes, so that no letter is split.
std::string CutToCharacters(std::string_view utf8, std::size_t count);

#pragma once

#include <string>
#include <string_view>

namespace plat {

// Windows-1250 is the byte form of every text on the server link and in the files whose format is
// fixed; inside the program texts are UTF-8. Characters that Windows-1250 cannot hold become '?', and
// so does every malformed sequence: overlong forms, surrogates and code points above U+10FFFF never
// decode to the character they imitate.
std::string Utf8ToCp1250(std::string_view utf8);
std::string Cp1250ToUtf8(std::string_view cp1250);

// Byte length of a UTF-8 text once encoded (limits such as the 4096-byte statement count these).
std::size_t Cp1250Length(std::string_view utf8);

} // namespace plat

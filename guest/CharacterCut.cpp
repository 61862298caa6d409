/*
 * Cuts UTF-8 text to a number of code points by counting only the bytes that start a character.
 */
#include "guest/CharacterCut.h"

namespace {

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

// Returns the bytes before the start of character count + 1: "ábc" with count 1 cuts at byte 2,
// giving "á".
std::string CutToCharacters(std::string_view utf8, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!IsContinuationByte(utf8[i]) && characters++ == count)
            return std::string(utf8.substr(0, i));
    }
    return std::string(utf8);
}

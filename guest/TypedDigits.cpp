#include "guest/TypedDigits.h"

// Copies every byte unchanged except 'ö' and 'Ö', which become '0': "1ö2" gives "102".
std::string WithOAsZero(std::string_view text) {
    std::string read;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("ö") || rest.starts_with("Ö")) {
            read += '0';
            // The extra step skips the second byte of the two-byte letter.
            ++at; // both are two bytes in UTF-8
        } else {
            read += text[at];
        }
    }
    return read;
}

#include "net/HexDecode.h"

#include "platform/core/NumberText.h"

std::vector<std::uint8_t> HexDecode(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    if (hex.empty() || hex.size() % 2 != 0)
        return bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = plat::HexDigitValue(hex[i]);
        const int low = plat::HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return {};
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

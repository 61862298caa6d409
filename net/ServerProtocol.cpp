#include "net/ServerProtocol.h"

#include "platform/core/Cp1250.h"

bool EncodeTextArgument(std::string_view utf8, std::string& encoded) {
    // The bytes that go on the wire are checked, not the text they came from.
    encoded = plat::Utf8ToCp1250(utf8);
    if (encoded.find('\0') == std::string::npos)
        return true;
    encoded.clear();
    return false;
}

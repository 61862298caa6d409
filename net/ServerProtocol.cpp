#include "net/ServerProtocol.h"

#include "platform/core/Cp1250.h"

bool EncodeTextArgument(std::string_view utf8, std::string& encoded) {
    if (utf8.find('\0') != std::string_view::npos)
        return false;
    encoded = plat::Utf8ToCp1250(utf8);
    return true;
}

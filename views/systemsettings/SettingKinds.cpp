/*
 * Classifies `config` rows by their name and reads the door-closing switch's value. Credentials
 * are matched by substring in any letter case. The file share and emergency switch names are
 * matched by exact-case substring.
 */
#include "views/systemsettings/SettingKinds.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Lowers byte by byte through unsigned char, so bytes above 127 never reach tolower as negative
// values. Example: "DbPassWord" contains "password".
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

} // namespace

bool IsSecretSettingName(std::string_view name) {
    return ContainsIgnoringCase(name, "loginname") || ContainsIgnoringCase(name, "password");
}

// Case-sensitive, so a name spelled "SambaShare" is not a share setting.
bool IsShareSettingName(std::string_view name) {
    return name.find("sambaShare") != std::string_view::npos;
}

bool IsEmergencySettingName(std::string_view name) {
    return name.find("PERMANENT_CLOSE_OF_ALL_DOORS") != std::string_view::npos;
}

// Example: "1" and "5" are on; "0", "" and "off" are off.
bool IsEmergencyOn(std::string_view value) {
    return plat::LeadingInteger(value) != 0;
}

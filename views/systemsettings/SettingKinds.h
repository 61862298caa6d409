#pragma once

#include <string_view>

// What a `config` row's name says about it.

// A credential (its name holds "LoginName" or "Password" in any letter case): its value never leaves
// the server; the list gets kSecretSettingPlaceholder in its place.
bool IsSecretSettingName(std::string_view name);
// A setting of the server's file share.
bool IsShareSettingName(std::string_view name);
// The switch of the permanent closing of all doors.
bool IsEmergencySettingName(std::string_view name);
// The switch's value read as a decimal number is not 0 (a text that is no number counts as 0).
bool IsEmergencyOn(std::string_view value);

inline constexpr const char* kSecretSettingPlaceholder = "********";

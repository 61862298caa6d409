#pragma once

#include <string>

// The visible settings by group; a credential's value comes as the placeholder, never in clear.
std::string BuildSystemSettingsSelect();
std::string BuildSettingUpdate(const std::string& value, const std::string& name);
// The guard of the setting an update is sent for (see RowGuard.h).
std::string BuildSettingGuard(const std::string& name);
// The operator's note (event 37) of the switched permanent closing of all doors.
std::string BuildEmergencyEvent(const std::string& recorder, bool on);

inline constexpr const char* kEmergencyOnMessage =
    "PERMANENT CLOSE OF ALL DOORS ENABLED [!!!EMERGENCY STATE!!!]";
inline constexpr const char* kEmergencyOffMessage =
    "PERMANENT CLOSE OF ALL DOORS DISABLED [***NORMAL STATE***]";

#pragma once

#include <cstdint>
#include <string_view>

// Minutes per time unit of guest fees and parking (the `config` value "timeUnitInMins"), shared by
// the guest screens and the parking ticket list. 60 until a read of the setting replaces it.
extern std::int32_t g_timeUnitInMins;

// Stores a read value of the setting (its leading decimal number). A value below 1 would make every
// unit count divide by zero or go negative, so it keeps the previous value, as a failed read does;
// false then.
bool StoreTimeUnitInMins(std::string_view settingText);

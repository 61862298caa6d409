#pragma once

#include <cstdint>
#include <string>

std::string BuildTimeZonesSelect();
// A door-group rule still uses the time zone.
std::string BuildTimeZoneReferenceCheck(std::uint32_t id);
std::string BuildTimeZoneDelete(std::uint32_t id);
// The zone's daily access periods go with it.
std::string BuildTimeZoneRulesDelete(std::uint32_t id);
std::string BuildTimeZoneInsert(const std::string& name);
std::string BuildTimeZoneUpdate(const std::string& name, std::uint32_t id);

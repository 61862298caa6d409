#pragma once

#include <string>

// The black list is keyed by the plate; it has no id.
std::string BuildLprBlackListSelect();
std::string BuildLprBlackListDelete(const std::string& plate);
// The guard of the plate a deletion is sent for (see RowGuard.h).
std::string BuildLprBlackListGuard(const std::string& plate);
std::string BuildLprBlackListInsert(const std::string& plate, const std::string& note);

#pragma once

#include <string>

// The minutes of one time unit, read by every fill of the view.
std::string BuildTimeUnitStatement();
// The valid parking tickets with the filter condition.
std::string BuildParkingTicketsSelect(const std::string& filterSql);

#pragma once

#include <cstdint>
#include <string>

// The operators (`installers` rows) with their linked user, firm and bus service (notDefined names a
// missing one), only the operator's firm's for an operator bound to a firm (0 = none), and the filter.
std::string BuildOperatorsSelect(const std::string& notDefined, std::uint32_t operatorFirmId,
                                 const std::string& filterSql);

#pragma once

#include "common/SystemTime.h"

#include <cstdint>
#include <string>

// The work groups of the sheet's choice.
std::string BuildWorkGroupChoicesStatement();

// What the sheet's statement is made of: the period (dates only), the operator's linked user (whose
// validator level decides which departments are listed), whether the operator sees every department,
// the operator's firm (0 = none) and the filter condition.
struct WorktimeQuery {
    SYSTEMTIME from;
    SYSTEMTIME to;
    std::uint32_t operatorUserId = 0;
    bool everyDepartment = false;
    std::uint32_t operatorFirmId = 0;
    std::string filterSql;
};

std::string BuildWorktimeSelect(const WorktimeQuery& query);

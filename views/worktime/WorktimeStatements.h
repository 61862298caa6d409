#pragma once

#include "common/SystemTime.h"

#include <cstdint>
#include <optional>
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

// One changed day as its row is written back. Who modified and who validated the day are written only
// when given, so that a validation made meanwhile by another operator stays in place.
struct WorktimeUpdate {
    std::optional<std::uint32_t> modifiedBy;
    std::optional<std::uint32_t> validatedBy;
    std::int32_t recordType = 0;
    std::string comment;
    std::uint32_t recalculation = 0;
    std::uint32_t workGroupId = 0;
    std::uint32_t locked = 0;
    std::uint32_t userId = 0;
    std::string date;
};

std::string BuildWorktimeUpdate(const WorktimeUpdate& update);
// The guard of the day the update writes (see RowGuard.h).
std::string BuildWorktimeDayGuard(std::uint32_t userId, const std::string& date);
// The worker's later days without a request of their own get their rolled-over balance recalculated.
std::string BuildLaterDaysRecalculation(std::uint32_t userId, const SYSTEMTIME& after);

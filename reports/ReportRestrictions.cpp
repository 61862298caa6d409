/*
 * Builds the WHERE fragments that confine a report's statements to the workers the operator may
 * see, by validator level and by firm.
 */
#include "reports/ReportRestrictions.h"

std::string BuildValidatorRestriction(std::uint32_t viewRights, std::uint32_t operatorUserId,
                                      std::string_view workerColumn) {
    if ((viewRights & kNoDepartmentRestrictionRight) != 0)
        return {};
    return " AND (SRVCheckValidatorLevelByUser(" + std::to_string(operatorUserId) + ", " +
           std::string(workerColumn) + ") > 0) ";
}

std::string BuildFirmRestriction(std::uint32_t operatorFirmId, bool withAlias) {
    // An operator with firm 0 gets no firm clause; firm 12 with the alias gives "u.firm = '12' AND
    // ".
    if (operatorFirmId == 0)
        return {};
    return std::string(withAlias ? "u.firm" : "firm") + " = '" + std::to_string(operatorFirmId) + "' AND ";
}

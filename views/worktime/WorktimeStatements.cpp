#include "views/worktime/WorktimeStatements.h"

#include <cstdio>

namespace {

std::string DateText(const SYSTEMTIME& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{date.wYear}, unsigned{date.wMonth},
                  unsigned{date.wDay});
    return text;
}

} // namespace

std::string BuildWorkGroupChoicesStatement() {
    return "SELECT * FROM `workgroups` ORDER BY `id` ASC";
}

std::string BuildWorktimeSelect(const WorktimeQuery& query) {
    const std::string userRestriction = query.everyDepartment
                                            ? std::string()
                                            : " WHERE (SRVCheckValidatorLevelByDepartment(" +
                                                  std::to_string(query.operatorUserId) + ", department) > 0)";
    const std::string firmRestriction = query.operatorFirmId != 0
                                            ? "u.firm='" + std::to_string(query.operatorFirmId) + "' AND "
                                            : std::string();
    return "SELECT DISTINCT w.date, w.userId, IFNULL(u.name, ''), w.workGroupId, IFNULL(wg.name, ''), "
           "IFNULL(u.costCenter, ''), w.dutyOnMins, w.dutyOffMins, w.balanceMins, w.weeklyBalanceMins, "
           "w.monthlyBalanceMins, w.totalBalanceMins, w.unjustifiedMins, w.absenceMins, w.compensationMins, "
           "w.compensationTimes, w.worktimeMins, w.lunchtimeMins, w.smokingMins, w.modifiedBy, "
           "IFNULL(m.name, ''), "
           "w.validatedBy, IFNULL(v.name, ''), w.absenceCode, w.comment, w.recalc, w.locked, f.id, "
           "IFNULL(f.name, ''), dm.id, IFNULL(dm.name, ''), w.monthlyOverwork, w.officialAbsence, "
           "w.homeOffice, "
           "w.mandatoryRest, w.monthlyCompOverwork FROM (SELECT * from `worktimelist` where `date`>='" +
           DateText(query.from) + "' AND `date`<= '" + DateText(query.to) +
           "') as w LEFT JOIN (SELECT * from `users`" + userRestriction +
           ") as `u` ON w.userId = u.id LEFT JOIN `workgroups` wg ON w.workGroupId = wg.id LEFT JOIN `firms` "
           "f ON "
           "u.firm = f.id LEFT JOIN `departments` dm ON u.department = dm.id LEFT JOIN `users` m ON "
           "w.modifiedBy = "
           "m.id LEFT JOIN `users` v ON w.validatedBy = v.id WHERE " +
           firmRestriction + "(u.accessMode=2 OR (w.date >= u.validFrom AND w.date <= u.validTo)) " +
           query.filterSql + "ORDER BY w.date ASC, w.userId ASC";
}

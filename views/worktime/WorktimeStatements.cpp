/*
 * Builds the SQL text of the worktime sheet: the work-group choices, the period select, one day's
 * update with its existence guard, and the later-days balance request. A day is always addressed
 * by worker id and date text through DayWhere. The update and the guard share it, so both name the
 * same row.
 */
#include "views/worktime/WorktimeStatements.h"

#include "views/frame/RowGuard.h"
#include "views/frame/SqlValues.h"

#include <cstdio>

namespace {

// Zero-padded year, month and day, the form compared with the date column: month 3, day 7 give
// -03-07 after the four-digit year.
std::string DateText(const SYSTEMTIME& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{date.wYear}, unsigned{date.wMonth},
                  unsigned{date.wDay});
    return text;
}

std::string DayWhere(std::uint32_t userId, const std::string& date) {
    return " WHERE `userId`=" + QuotedNumber(userId) + " AND `date`=" + QuotedText(date);
}

} // namespace

std::string BuildWorkGroupChoicesStatement() {
    return "SELECT * FROM `workgroups` ORDER BY `id` ASC";
}

std::string BuildWorktimeSelect(const WorktimeQuery& query) {
    // Without the every-department right, only users whose department the linked user validates at
    // a level above zero are joined. Days of other users get null user columns, and the final
    // WHERE condition drops them.
    const std::string userRestriction = query.everyDepartment
                                            ? std::string()
                                            : " WHERE (SRVCheckValidatorLevelByDepartment(" +
                                                  std::to_string(query.operatorUserId) + ", department) > 0)";
    const std::string firmRestriction = query.operatorFirmId != 0
                                            ? "u.firm='" + std::to_string(query.operatorFirmId) + "' AND "
                                            : std::string();
    // The select list's order must match the Field enum in WorktimeView.cpp, which reads each
    // value by its position. filterSql is pasted before ORDER BY, so it must be empty, or begin
    // with a connective such as AND and end in a space.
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

std::string BuildWorktimeUpdate(const WorktimeUpdate& update) {
    std::string assignments;
    // Each person column is assigned only when set, with its own trailing comma, ahead of the
    // columns that are always written.
    if (update.modifiedBy)
        assignments += "`modifiedBy`=" + std::to_string(*update.modifiedBy) + ", ";
    if (update.validatedBy)
        assignments += "`validatedBy`=" + std::to_string(*update.validatedBy) + ", ";
    return "UPDATE `worktimelist` SET " + assignments + "`absenceCode`='" +
           std::to_string(update.recordType) + "', `comment`=" + QuotedText(update.comment) +
           ", `recalc`=" + QuotedNumber(update.recalculation) +
           ", `workGroupId`=" + QuotedNumber(update.workGroupId) +
           ", `locked`=" + QuotedNumber(update.locked) + DayWhere(update.userId, update.date);
}

std::string BuildWorktimeDayGuard(std::uint32_t userId, const std::string& date) {
    return BuildRowGuard("worktimelist", DayWhere(userId, date));
}

std::string BuildLaterDaysRecalculation(std::uint32_t userId, const SYSTEMTIME& after) {
    char date[32];
    std::snprintf(date, sizeof date, "%u-%02u-%02u", unsigned{after.wYear}, unsigned{after.wMonth},
                  unsigned{after.wDay});
    // Only later days whose recalc is 0 are set to 2, the balance-only request. Days carrying a
    // request of their own keep it.
    return "UPDATE `worktimelist` SET `recalc`=2 WHERE `userId`=" + std::to_string(userId) + " AND `date`>'" +
           date + "' AND `recalc`=0";
}

/*
 * Builds the SQL text of the export statements: the user count, the user list and one user's days
 * in the period. The count and the list share one condition, so both see the same users in the
 * same id order, and ReadUsers caps the list at the count. Each day statement LEFT JOINs the day's
 * rule, user or work group. A day without a joined row still gives a row, with NULL in the joined
 * fields.
 */
#include "app/exports/PayrollExportStatements.h"

namespace {

std::string FirmRestriction(std::uint32_t firmId) {
    // Firm 0 adds no condition. Otherwise, firm 7, for example, gives "`firm`=7 AND ", which goes
    // before the identifier test.
    return firmId != 0 ? "`firm`=" + std::to_string(firmId) + " AND " : std::string();
}

// The nexONBÉR statements have always been sent without the blank before ORDER BY.
std::string UserCondition(PayrollExportKind kind, std::uint32_t firmId) {
    // For example, nexONBÉR with firm 0 gives " FROM `users` WHERE `identifier`!=''ORDER BY `id`
    // ASC", and every other kind has a blank before ORDER BY.
    return " FROM `users` WHERE " + FirmRestriction(firmId) + "`identifier`!=''" +
           (kind == PayrollExportKind::kNexonber ? "" : " ") + "ORDER BY `id` ASC";
}

std::string PeriodAndUser(const ExportPeriod& period, std::uint32_t userId) {
    // Both dates are inclusive and written by SqlDate, and the user id is written as a decimal
    // number.
    return " WHERE w.date >= '" + SqlDate(period.from) + "' AND w.date <= '" + SqlDate(period.to) +
           "' AND w.userId=" + std::to_string(userId) + " ORDER BY w.date ASC";
}

} // namespace

std::string ExportUserCountStatement(PayrollExportKind kind, std::uint32_t firmId) {
    return "SELECT DISTINCT count(*)" + UserCondition(kind, firmId);
}

std::string ExportUserStatement(PayrollExportKind kind, std::uint32_t firmId) {
    // TopSoft and Kulcs-Bér take the identifier from their day statements by joining `users`, so
    // their user list needs only the id.
    const bool withIdentifier = kind == PayrollExportKind::kNexonber || kind == PayrollExportKind::kNovitax;
    return std::string(withIdentifier ? "SELECT DISTINCT `id`, `identifier`" : "SELECT DISTINCT `id`") +
           UserCondition(kind, firmId);
}

std::string ExportDayStatement(PayrollExportKind kind, const ExportPeriod& period, std::uint32_t userId) {
    switch (kind) {
    case PayrollExportKind::kNexonber:
        return "SELECT DISTINCT w.date, w.balanceMins, w.worktimeMins, w.absenceCode, wr.dutyStartMins, "
               "wr.dutyEndMins, wr.lunchMins, wr.dutyOnShiftMins, wr.dutyOffShiftMins, wr.conditionalLunch, "
               "wr.nexonCode, wr.nexonCodeOT FROM `worktimelist` w LEFT JOIN `workgrouprules` wr ON "
               "wr.groupId=w.workGroupId AND wr.validFrom=w.date" +
               PeriodAndUser(period, userId);
    case PayrollExportKind::kNovitax:
        return "SELECT DISTINCT 1, w.date, w.absenceCode, w.dutyOnMins, w.dutyOffMins, w.worktimeMins, "
               "wr.dutyStartMins, wr.dutyEndMins FROM `worktimelist` w LEFT JOIN `workgrouprules` wr ON "
               "wr.groupId=w.workGroupId AND wr.validFrom=w.date" +
               PeriodAndUser(period, userId);
    case PayrollExportKind::kTopSoft:
        // The field order is the one SetTopSoftDay reads. Fields 0 to 12 go to cells, and the raw
        // duty minutes at 13 and 14 decide whether the hour and minute cells are written.
        return "SELECT DISTINCT u.identifier, YEAR(w.date), MONTH(w.date), DAY(w.date), w.worktimeMins/60, "
               "'',FLOOR(w.dutyOnMins/60), MOD(w.dutyOnMins,60), FLOOR(w.dutyOffMins/60), "
               "MOD(w.dutyOffMins,60), '', u.costCenter, w.absenceCode, w.dutyOnMins, w.dutyOffMins FROM "
               "`worktimelist` w LEFT JOIN `users` u ON (u.id=w.userId)" +
               PeriodAndUser(period, userId);
    case PayrollExportKind::kKulcsBer:
        // The server formats the Kulcs-Bér times as hours and minutes, and a negative stamp
        // becomes an empty text instead of a time.
        return "SELECT DISTINCT u.identifier, DATE_FORMAT(w.date, '%Y.%m.%d.'), wg.name, "
               "IF(w.dutyOnMins<0,'',TIME_FORMAT(SEC_TO_TIME(w.dutyOnMins*60),'%H:%i')), "
               "IF(w.dutyOffMins<0,'',TIME_FORMAT(SEC_TO_TIME(w.dutyOffMins*60),'%H:%i')), "
               "TIME_FORMAT(SEC_TO_TIME(w.worktimeMins*60),'%H:%i'), w.absenceCode FROM `worktimelist` w "
               "LEFT JOIN `users` u ON (u.id=w.userId) LEFT JOIN `workgroups` wg ON (wg.id=w.workGroupId)" +
               PeriodAndUser(period, userId);
    }
    // An out-of-range kind gives an empty statement.
    return {};
}

/*
 * Composes the SELECT the attendance reports use over the time-attendance list, joined to users,
 * work groups, firms and departments. A record counts only on a date within its worker's validity,
 * or on any date when the worker's access mode is 2. Grouping by w.userId leaves one row per
 * worker.
 */
#include "reports/WorkerStatement.h"

#include "reports/ReportContext.h"
#include "reports/ReportRestrictions.h"

std::string WorkerStatement(const ReportContext& context, std::string_view columns, std::string_view order) {
    return "SELECT " + std::string(columns) +
           " FROM `worktimelist` w LEFT JOIN `users` u ON w.userId = u.id LEFT JOIN `workgroups` wg ON "
           "w.workGroupId = wg.id LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `departments` dm ON "
           "u.department = dm.id WHERE " +
           BuildFirmRestriction(context.user.firmId, true) + "w.date >= '" + ReportDate(context.period.from) +
           "' AND w.date <= '" + ReportDate(context.period.to) +
           "' AND ((w.date >= u.validFrom AND w.date <= u.validTo) OR u.accessMode=2) " +
           BuildValidatorRestriction(context.user.viewRights, context.user.linkedUserId, "w.userId") +
           context.filterSql + "GROUP BY w.userId ORDER BY " + std::string(order);
}

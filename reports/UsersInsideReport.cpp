#include "reports/UsersInsideReport.h"

#include "common/CLanguageTable.h"
#include "common/SqlText.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportListParts.h"
#include "reports/ReportRestrictions.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The latest guest row of the user, or the user row's own field when there is none.
std::string LatestGuestField(const char* field, const char* fallback) {
    return std::string("IFNULL((SELECT g.") + field +
           " FROM `guests` g WHERE g.userId = u.id ORDER BY g.time DESC, g.id DESC LIMIT 1), " + fallback +
           ")";
}

// The validator restriction alone, no firm restriction: the fire-alarm list is what an evacuation
// counts on, so a firm-bound operator still sees everybody he validates.
std::string Restrictions(const ReportContext& context) {
    return BuildValidatorRestriction(context.user.viewRights, context.user.linkedUserId, "u.id");
}

// The list's page, read with the main slot held and released before anything is opened; nothing when
// the list could not be read (told).
std::optional<std::string> ReadUsersInsidePage(ReportContext& context, bool fireAlarm) {
    SqlSessionCloser closer(context.mainSlot);
    if (!OpenMainSlot(context))
        return std::nullopt;
    const std::vector<ResultRow> count =
        ReadRowsQuietly(context.mainSlot, ActiveUsersCountStatement(context));
    const std::optional<std::vector<ResultRow>> rows =
        ReadMainRows(context, UsersInsideStatement(context, fireAlarm));
    if (!rows)
        return std::nullopt;
    UsersInsidePage page(fireAlarm ? "Tűzvédelmi benntartózkodási lista" : "Bentlévő felhasználók listája",
                         ReportLocalNow());
    for (const ResultRow& row : *rows)
        page.Add(InsidePersonOf(row));
    return page.Finish(count.empty() ? 0 : count.front().Unsigned(0), context.user.DisplayName());
}

} // namespace

std::string ActiveUsersCountStatement(const ReportContext& context) {
    return "SELECT COUNT(*) FROM `users` u WHERE (u.accessMode>0 AND (u.accessMode=2 OR u.validTo>=NOW())) " +
           Restrictions(context);
}

std::string UsersInsideStatement(const ReportContext& context, bool fireAlarm) {
    const std::string outside = EscapeSqlString(context.texts.GetText("common_outside"));
    const std::string notDefined = EscapeSqlString(context.texts.GetText("common_notDefined"));
    return "SELECT u.id, u.name, u.stayInArea, IFNULL(a.name, '" + outside +
           "'), u.department, IFNULL(d.name, '" + notDefined + "'), u.firm, IFNULL(f.name, '" + notDefined +
           "'), u.guest, " + LatestGuestField("name", "u.name") + ", " + LatestGuestField("note", "u.note") +
           ", u.note FROM `users` u LEFT JOIN `areas` a ON u.stayInArea = a.id LEFT JOIN `departments` d ON "
           "u.department = d.id LEFT JOIN `firms` f ON u.firm = f.id WHERE u.stayInArea!='0'" +
           (fireAlarm ? " AND a.excludeFromFireService='0' " : "") + Restrictions(context) +
           " ORDER BY f.name ASC, u.firm ASC, d.name ASC, u.department ASC, u.name ASC, u.id ASC";
}

InsidePerson InsidePersonOf(const ResultRow& row) {
    const bool guest = row.Unsigned(8) != 0;
    return {row.Unsigned(0), guest ? row.Text(9) : row.Text(1),
            row.Unsigned(2), row.Text(3),
            row.Unsigned(4), row.Text(5),
            row.Unsigned(6), row.Text(7),
            guest,           guest ? row.Text(10) : row.Text(11)};
}

void WriteUsersInsideReportWith(ReportContext& context, bool fireAlarm) {
    const std::optional<std::string> page = ReadUsersInsidePage(context, fireAlarm);
    if (page)
        WriteListAndOpen(context, fireAlarm ? "KorvantaUserListFire.htm" : "KorvantaUserList.htm", *page);
}

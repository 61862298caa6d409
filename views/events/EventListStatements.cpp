/*
 * Builds the SQL text of the event list's count and select statements from an EventListQuery. Both
 * statements share one join chain and one WHERE clause. They differ in the columns they select and
 * in how the guest sub-select is ordered, and only the select orders its rows. The WHERE clause
 * pages by the last row's time and id, so each call resumes after the previous page. The language
 * table name is reduced to letters, digits and '_' before it goes into a table name.
 */
#include "views/events/EventListStatements.h"

#include "common/DateTime.h"
#include "common/SqlText.h"

namespace {

constexpr const char* kDefaultLanguageTable = "lang_eng";
constexpr const char* kSelectGuestOrder = "`id` DESC ,`time` DESC";

// The joins of both statements. The guest row of an event is the user's latest guest row at the
// event's time; the two statements order that sub-select each in its own way.
std::string Joins(const EventListQuery& query, const char* guestOrder) {
    // The label table's name is `eventlabels_` followed by the language table. When the event has
    // a guest id, the guest join takes the first of the user's guest rows at or before the event's
    // time under `guestOrder`. The firm and the target person then come from that guest row
    // instead of the user.
    return std::string(
               "FROM `eventlist` e LEFT JOIN `doors` d ON e.doorId = d.id LEFT JOIN `users` u ON "
               "e.userId = u.id LEFT JOIN `doorgroups` dg ON u.doorGroupId = dg.id LEFT JOIN "
               "`departments` dm ON u.department = dm.id LEFT JOIN `workgroups` wg ON u.workGroupId = "
               "wg.id LEFT JOIN `eventlabels_") +
           EventLabelTableOf(query.languageTableName) +
           "` el USING (`event`) LEFT JOIN `functionlabels` fl USING (`functionCode`) LEFT JOIN `guests` g "
           "ON "
           "g.id = IF(e.guestId, (SELECT `id` FROM `guests` WHERE `userId`=e.userId AND `time`<=e.time ORDER "
           "BY " +
           guestOrder +
           " LIMIT 1), 0) LEFT JOIN `firms` f ON f.id = IF(e.guestId, g.targetFirm, u.firm) LEFT JOIN "
           "`users` tp "
           "ON tp.id = IF(e.guestId, g.targetPerson, 0)  LEFT JOIN `doorgroups` gdg ON g.doorGroup = gdg.id "
           "LEFT "
           "JOIN `installers` i ON e.server = i.name ";
}

std::string Where(const EventListQuery& query) {
    // Escaped once and used twice: the clause takes rows strictly later than the last row, or at
    // the same time with a higher id, so rows that share one timestamp are neither lost nor
    // repeated across pages; filterSql follows the closing parenthesis as given.
    const std::string lastTime = EscapeSqlString(query.lastTime);
    return "WHERE (e.time >= '" + FormatDateTime(query.from) + "' AND  e.time <= '" +
           FormatDateTime(query.to) + "' AND  (e.time > '" + lastTime + "' OR   (e.time = '" + lastTime +
           "' AND e.id > '" + EscapeSqlString(query.lastId) + "')) AND " +
           BuildEventDoorCondition(query.doorIds) + ") " + query.filterSql;
}

} // namespace

std::string BuildEventDoorCondition(const std::vector<std::uint32_t>& doorIds) {
    // An empty list yields the condition 0, which matches no row, so ticking no door gives no
    // events rather than all of them.
    if (doorIds.empty())
        return "0";
    std::string condition = "e.doorId IN (";
    for (std::size_t i = 0; i < doorIds.size(); ++i)
        condition += (i == 0 ? "" : ", ") + std::to_string(doorIds[i]);
    return condition + ")";
}

std::string EventLabelTableOf(const std::string& languageTableName) {
    if (languageTableName.empty())
        return kDefaultLanguageTable;
    for (const char c : languageTableName) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain)
            return kDefaultLanguageTable;
    }
    return languageTableName;
}

// Only the language table affects the joins, so a default query that carries just that name is
// enough.
std::string BuildEventListJoins(const std::string& languageTableName) {
    EventListQuery query;
    query.languageTableName = languageTableName;
    return Joins(query, kSelectGuestOrder);
}

std::string BuildEventCountStatement(const EventListQuery& query) {
    return "SELECT DISTINCT count(*) " + Joins(query, "`time` DESC") + Where(query) + " LIMIT 10000";
}

std::string BuildEventSelectStatement(const EventListQuery& query) {
    return "SELECT DISTINCT e.id, e.time, e.doorId, IFNULL(d.name, '<n/a>'), e.event, IFNULL(el.text, "
           "'<n/a>'), "
           "e.functionCode, IFNULL(fl.text, '<n/a>'), e.userId, IFNULL(u.name, '<n/a>'), IFNULL(f.id, '0'), "
           "IFNULL(f.name, '<n/a>'), IF((e.event IN (24, 25) AND (u.firm IS NOT NULL)), "
           "e.numVehiclesInParkingLot, ''), IFNULL(u.costCenter, ''), IFNULL(u.doorGroupId, '0'), "
           "IFNULL(dg.name, '<n/a>'), IFNULL(u.department, '0'), IFNULL(dm.name, '<n/a>'), "
           "IFNULL(u.workGroupId, "
           "'0'), IFNULL(wg.name, '<n/a>'), e.note, e.guestId, IFNULL(g.doorGroup, 0), IFNULL(g.name, ''), "
           "IFNULL(g.licensePlate, ''), IFNULL(g.targetFirm, ''), IFNULL(g.targetPerson, ''), IFNULL(g.note, "
           "''), "
           "IFNULL(gdg.name, '<n/a>'), CONCAT(e.server, IF(TRIM(IFNULL(i.note, '')) = '', '', CONCAT(' - ', "
           "TRIM(i.note)))), IFNULL(g.payed, 0), e.disabled, IFNULL(u.cardCode, '0'), IFNULL(tp.name, "
           "'<n/a>') " +
           Joins(query, kSelectGuestOrder) + Where(query) + " ORDER BY e.time ASC, e.id ASC LIMIT 10000";
}

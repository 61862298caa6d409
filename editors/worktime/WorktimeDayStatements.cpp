/*
 * Builds the SQL text of the worktime day editor as plain strings; nothing here runs it. Numbers
 * go in through std::to_string and texts through QuotedText. The one exception is the event label
 * table's name: it is an identifier rather than a value, so it is checked and replaced by the
 * default when it fails. Every `worktimelist` statement picks its row through one shared
 * user-and-date condition, so reading the approval, marking the day modified and approving all
 * address the same row.
 */
#include "editors/worktime/WorktimeDayStatements.h"

#include "common/LanguageNames.h"
#include "views/frame/SqlValues.h"
#include "views/worktime/WorktimeCells.h"

namespace {

// The leading space lets callers append it straight after a table name or a SET clause; user 7
// gives " WHERE `userId`=7 AND `date`=" followed by the quoted day.
std::string DayCondition(std::uint32_t userId, std::string_view day) {
    return " WHERE `userId`=" + std::to_string(userId) + " AND `date`=" + QuotedText(day);
}

} // namespace

std::string DayDoorsStatement() {
    return "SELECT `id`, `name` FROM `doors` WHERE `baseFunctionCode`<>0 ORDER BY `id`";
}

std::string DayFunctionsStatement() {
    return "SELECT `functionCode`, `text` FROM `functionlabels` WHERE `text` NOT LIKE '%invalid%' "
           "ORDER BY `functionCode` ASC";
}

std::string DayMustValidateStatement(std::uint32_t userId) {
    return "SELECT d.`mustValidate` FROM `users` u JOIN `departments` d ON d.`id`=u.`department` WHERE "
           "u.`id`=" +
           std::to_string(userId) + " LIMIT 1";
}

std::string DayEventsStatement(std::uint32_t userId, std::string_view from, std::string_view to,
                               std::string_view languageTable, bool onlyWorktimeEvents) {
    // An identifier cannot be passed as a quoted value, so a name that fails
    // IsSafeLanguageTableName is never spliced in; the default table's labels are read instead.
    const std::string_view table =
        IsSafeLanguageTableName(languageTable) ? languageTable : kDefaultLanguageTableName;
    std::string statement =
        "SELECT e.`id`, e.`time`, e.`doorId`, IFNULL(d.`name`, '<n/a>'), e.`event`, IFNULL(l.`text`, "
        "'<n/a>'), "
        "e.`functionCode`, IFNULL(f.`text`, '<n/a>'), e.`note`, e.`disabled` FROM `eventlist` e "
        "LEFT JOIN `doors` d ON d.`id`=e.`doorId` LEFT JOIN `eventlabels_" +
        std::string(table) +
        "` l ON l.`event`=e.`event` LEFT JOIN `functionlabels` f ON f.`functionCode`=e.`functionCode` "
        "WHERE e.`userId`=" +
        std::to_string(userId) + " AND e.`time`>=" + QuotedText(from) + " AND e.`time`<=" + QuotedText(to);
    // Keeps only events that carry a function code, hiding plain door passages from the list.
    if (onlyWorktimeEvents)
        statement += " AND e.`functionCode`>0";
    // The id as second key keeps events that share one time in the same order from one refresh to
    // the next.
    return statement + " ORDER BY e.`time` ASC, e.`id` ASC";
}

std::string DayValidatedByStatement(std::uint32_t userId, std::string_view day) {
    return "SELECT `validatedBy` FROM `worktimelist`" + DayCondition(userId, day) + " LIMIT 1";
}

std::string MarkDayModifiedStatement(std::uint32_t userId, std::string_view day, std::uint32_t operatorUserId,
                                     bool mustValidate) {
    // Either way the former validator's id is overwritten: with mustValidate the field gets the
    // kValidationWithdrawn marker, otherwise it is cleared to 0.
    const std::uint32_t validatedBy = mustValidate ? kValidationWithdrawn : 0;
    return "UPDATE `worktimelist` SET `modifiedBy`='" + std::to_string(operatorUserId) +
           "', `validatedBy`='" + std::to_string(validatedBy) + "'" + DayCondition(userId, day);
}

std::string ApproveDayStatement(std::uint32_t userId, std::string_view day, std::uint32_t operatorUserId) {
    return "UPDATE `worktimelist` SET `validatedBy`='" + std::to_string(operatorUserId) + "'" +
           DayCondition(userId, day);
}

std::string InsertManualEventStatement(std::string_view time, std::uint32_t doorId,
                                       std::uint32_t functionCode, std::uint32_t userId,
                                       std::string_view operatorName, std::string_view operatorPersonName) {
    // The note records who added the event, e.g. login "op" and person "Op Name" give "[op] Op
    // Name".
    const std::string note = "[" + std::string(operatorName) + "] " + std::string(operatorPersonName);
    return "INSERT INTO `eventlist` (`time`, `doorId`, `event`, `userId`, `functionCode`, `note`) VALUES (" +
           QuotedText(time) + ", " + std::to_string(doorId) + ", " + std::to_string(kManualEventCode) + ", " +
           std::to_string(userId) + ", " + std::to_string(functionCode) + ", " + QuotedText(note) + ")";
}

std::string DeleteEventStatement(std::uint32_t eventId) {
    return "DELETE FROM `eventlist` WHERE `id`=" + std::to_string(eventId);
}

std::string ToggleEventDisabledStatement(std::uint32_t eventId) {
    // XOR 1 flips 0 and 1 on the server, so one statement serves both directions without reading
    // the flag first; toggling twice restores the event.
    return "UPDATE `eventlist` SET `disabled`=`disabled` XOR 1 WHERE `id`=" + std::to_string(eventId);
}

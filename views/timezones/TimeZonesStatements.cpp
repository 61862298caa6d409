/*
 * Builds the SQL for the time zones view: the select, the door-group rule search, the deletes of a
 * zone and of its rules, and the insert and rename by id.
 */
#include "views/timezones/TimeZonesStatements.h"

#include "views/frame/SqlValues.h"

std::string BuildTimeZonesSelect() {
    return "SELECT DISTINCT `id`, `name` FROM `timezones` ORDER BY `id` ASC";
}

// LIMIT 1: one rule that uses the zone is enough to block the delete.
std::string BuildTimeZoneReferenceCheck(std::uint32_t id) {
    return "SELECT * FROM `doorgrouprules` WHERE `timezoneId`=" + QuotedNumber(id) + " LIMIT 1";
}

std::string BuildTimeZoneDelete(std::uint32_t id) {
    return "DELETE FROM `timezones` WHERE `id`=" + QuotedNumber(id);
}

// In `timezonerules` the zone is named by `groupId`, not by a column called timezoneId.
std::string BuildTimeZoneRulesDelete(std::uint32_t id) {
    return "DELETE FROM `timezonerules` WHERE `groupId`=" + QuotedNumber(id);
}

std::string BuildTimeZoneInsert(const std::string& name) {
    return "INSERT INTO `timezones` (`name`) VALUES (" + QuotedText(name) + ")";
}

std::string BuildTimeZoneUpdate(const std::string& name, std::uint32_t id) {
    return "UPDATE `timezones` SET `name`=" + QuotedText(name) + " WHERE `id`=" + QuotedNumber(id);
}

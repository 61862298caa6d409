/*
 * Builds the SQL text of the areas view. That covers the queries feeding its choice editors, the
 * main select, the door check before deletion, and the delete, insert and update statements.
 * Values are added through QuotedText and QuotedNumber; only the not-defined label is escaped
 * directly with EscapeSqlString.
 */
#include "views/areas/AreasStatements.h"

#include "common/SqlText.h"
#include "views/frame/SqlValues.h"

std::string BuildAreasFirmList() {
    return "SELECT * FROM `firms` ORDER BY `name` ASC";
}

// Door groups are listed by id, while firms are listed by name.
std::string BuildAreasDoorGroupList() {
    return "SELECT * FROM `doorgroups` ORDER BY `id` ASC";
}

std::string BuildAreasDoorList() {
    return "SELECT `id`, `name` FROM `doors` ORDER BY `id` ASC";
}

// Twelve columns, in the order AreasView::MapRow reads them. A missing firm or door group gives id
// 0 and the not-defined name. The sensor door comes back as a bare id, and its text is looked up
// in the door list.
std::string BuildAreasSelect(const std::string& notDefined) {
    const std::string escaped = EscapeSqlString(notDefined);
    return "SELECT DISTINCT a.id, a.name, IFNULL(f.id, 0) AS fid, IFNULL(f.name, '" + escaped +
           "'), a.lunchArea, a.excludeFromFireService, a.capacity, IFNULL(g.id, 0) AS gid, IFNULL(g.name, '" +
           escaped +
           "'), a.doorIdOfSensorInputForOccupation, a.mailRecipients, a.enteringDelayInSeconds FROM `areas` "
           "a "
           "LEFT JOIN `firms` f ON a.firmId = f.id LEFT JOIN `doorgroups` g ON a.doorGroupOfOwners = g.id "
           "ORDER BY a.id ASC";
}

// One matching door is enough to show the area is in use, hence LIMIT 1.
std::string BuildAreaReferenceCheck(std::uint32_t id) {
    return "SELECT * FROM `doors` WHERE `areaFrom`=" + QuotedNumber(id) + " OR `areaTo`=" + QuotedNumber(id) +
           " LIMIT 1";
}

std::string BuildAreaDelete(std::uint32_t id) {
    return "DELETE FROM `areas` WHERE `id`=" + QuotedNumber(id);
}

// The column order matches AreaValues. Capacity, mail recipients and entering delay are written as
// quoted text, the other fields as quoted numbers.
std::string BuildAreaInsert(const AreaValues& values) {
    return "INSERT INTO `areas` (`name`, `firmId`, `lunchArea`, `excludeFromFireService`, `capacity`, "
           "`doorGroupOfOwners`, `doorIdOfSensorInputForOccupation`, `mailRecipients`, "
           "`enteringDelayInSeconds`) VALUES (" +
           QuotedText(values.name) + ", " + QuotedNumber(values.firmId) + ", " +
           QuotedNumber(values.lunchArea) + ", " + QuotedNumber(values.excludeFromFireService) + ", " +
           QuotedText(values.capacity) + ", " + QuotedNumber(values.doorGroupOfOwners) + ", " +
           QuotedNumber(values.sensorDoorId) + ", " + QuotedText(values.mailRecipients) + ", " +
           QuotedText(values.enteringDelayInSeconds) + ")";
}

// Sets the same nine columns as the insert, on the row with this id.
std::string BuildAreaUpdate(const AreaValues& values, std::uint32_t id) {
    return "UPDATE `areas` SET `name`=" + QuotedText(values.name) +
           ", `firmId`=" + QuotedNumber(values.firmId) + ", `lunchArea`=" + QuotedNumber(values.lunchArea) +
           ", `excludeFromFireService`=" + QuotedNumber(values.excludeFromFireService) +
           ", `capacity`=" + QuotedText(values.capacity) +
           ", `doorGroupOfOwners`=" + QuotedNumber(values.doorGroupOfOwners) +
           ", `doorIdOfSensorInputForOccupation`=" + QuotedNumber(values.sensorDoorId) +
           ",`mailRecipients`=" + QuotedText(values.mailRecipients) +
           ", `enteringDelayInSeconds`=" + QuotedText(values.enteringDelayInSeconds) +
           " WHERE `id`=" + QuotedNumber(id);
}

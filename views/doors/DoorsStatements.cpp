/*
 * Builds the SQL text of the doors view. This covers the reads that fill its choice lists and
 * rows, the delete and update of a door, the tape change event, and the two action refreshes run
 * after a save. Each builder returns a complete statement and keeps no state. Texts are escaped or
 * quoted through the SqlText and SqlValues helpers before they go into a statement.
 */
#include "views/doors/DoorsStatements.h"

#include "common/SqlText.h"
#include "views/frame/SqlValues.h"

namespace {

constexpr int kTapeChangedEvent = 80;

std::string Assign(const char* field, const std::string& quoted) {
    // Gives ", `field`=value", so it can only append to a SET that already holds its first
    // assignment.
    return std::string(", `") + field + "`=" + quoted;
}

} // namespace

// Must keep the order of DoorValues::texts and of fields 25 to 36 of the select, which the view
// reads by index.
const std::array<const char*, 12> kDoorTextFields = {"doorOpenMessage",
                                                     "doorCloseMessage",
                                                     "doorForceOpenMessage",
                                                     "doorOpenTimeoutMessage",
                                                     "doorOpenTimeoutSeconds",
                                                     "doorAlarmInputActivatedMessage",
                                                     "doorAlarmInputDeactivatedMessage",
                                                     "doorTamperOpenedMessage",
                                                     "doorTamperClosedMessage",
                                                     "decrementsNumAccessRightsLeft",
                                                     "K4SerialDevicePath",
                                                     "camID"};

std::string BuildPrinterTapeTypesRead() {
    // The view uses only the first row's value, as one ';'-separated list.
    return "SELECT `value` FROM `config` WHERE `name`='printerTapeTypes'";
}

std::string BuildFunctionLabelList() {
    // Code 0 is left out of the list.
    return "SELECT `functionCode`, `text` FROM `functionlabels` WHERE `functionCode`>0 ORDER BY "
           "`functionCode` ASC";
}

std::string BuildDoorsDoorList() {
    // Sorts by three keys taken from the id's bits: bits 9 to 18, then the low eight bits, then
    // bit 8 combined with bits 19 to 21 shifted down one place.
    return "SELECT `id`, `name` FROM `doors` ORDER BY ((`id` >> 9) & 0x3ff), (`id` & 0xff), ((`id` >> 8) & "
           "0x01) | "
           "((`id` >> 18) & 0x0e) ASC";
}

std::string BuildTimeZoneList() {
    return "SELECT `id`, `name` FROM `timezones` ORDER BY `id` ASC";
}

std::string BuildDoorsSelect(const std::string& outside, const std::string& notDefined) {
    const std::string out = EscapeSqlString(outside);
    const std::string none = EscapeSqlString(notDefined);
    // Both texts are escaped because they sit inside quoted literals. The left joins keep doors
    // with no area, or an area with no firm, giving id 0 and the given text instead.
    // DoorsView::MapRow reads the 39 fields by their index.
    return "SELECT DISTINCT d.id, d.name, d.type, IFNULL(a1.id, 0), IFNULL(a1.name, '" + out +
           "'), IFNULL(f1.id, 0), IFNULL(f1.name, '" + none + "'), IFNULL(a2.id, 0), IFNULL(a2.name, '" +
           out + "'), IFNULL(f2.id, 0), IFNULL(f2.name, '" + none +
           "'), d.antiPassBack, d.emergencyOpening, d.guestEntry, d.denyOnInput, d.baseFunctionCode, "
           "d.printerTapeLengthInMm, d.printerTapeAlertUnderMm, d.ipCamUrl, d.alternateTriggerDoorId, "
           "d.alternateTriggerTwoDoorsMode, d.autoOpenTimeZone, d.autoOpenStartByAccess, d.cardCodeBitDepth, "
           "d.doorSensorPolarity, d.doorOpenMessage, d.doorCloseMessage, d.doorForceOpenMessage, "
           "d.doorOpenTimeoutMessage, d.doorOpenTimeoutSeconds, d.doorAlarmInputActivatedMessage, "
           "d.doorAlarmInputDeactivatedMessage, d.doorTamperOpenedMessage, d.doorTamperClosedMessage, "
           "d.decrementsNumAccessRightsLeft, d.K4SerialDevicePath, d.camId, d.autoUploadEnabled, d.mapTitle "
           "FROM `doors` d LEFT JOIN `areas` a1 ON a1.id = d.areaFrom LEFT JOIN `firms` f1 ON f1.id = "
           "a1.firmId "
           "LEFT JOIN `areas` a2 ON a2.id = d.areaTo LEFT JOIN `firms` f2 ON f2.id = a2.firmId ORDER BY "
           "((d.id >> 9) & 0x3ff), (d.id & 0xff), ((d.id >> 8) & 0x01) | ((d.id >> 18) & 0x0e) ASC";
}

std::string BuildDoorDelete(std::uint32_t id) {
    return "DELETE FROM `doors` WHERE `id`=" + QuotedNumber(id);
}

std::string BuildStoredTapeRead(std::uint32_t id) {
    return "SELECT `printerTapeLengthInMm` from `doors` WHERE `id`=" + QuotedNumber(id);
}

std::string BuildTapeChangeEvent(std::uint32_t id, const std::string& person, const std::string& tapeDigits) {
    // The door id is written bare, while the person and the tape digits are escaped. The time is
    // the database server's NOW(), and the note ends in, for example, "18000 mm".
    return "INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), " +
           std::to_string(id) + ", " + std::to_string(kTapeChangedEvent) +
           ", 'Cserélte: " + EscapeSqlString(person) + "; Nyomtatószalag: " + EscapeSqlString(tapeDigits) +
           " mm')";
}

std::string BuildDoorUpdate(const DoorValues& values, std::uint32_t id, bool withTape) {
    // The name opens the SET without a comma, and every other field follows through Assign.
    std::string sql = "UPDATE `doors` SET `name`=" + QuotedText(values.name);
    sql += Assign("areaFrom", QuotedNumber(values.areaFrom));
    sql += Assign("areaTo", QuotedNumber(values.areaTo));
    sql += Assign("antiPassBack", QuotedNumber(values.antiPassBack));
    sql += Assign("emergencyOpening", QuotedNumber(values.emergencyOpening));
    sql += Assign("guestEntry", QuotedNumber(values.guestEntry));
    sql += Assign("denyOnInput", QuotedNumber(values.denyOnInput));
    sql += Assign("baseFunctionCode", QuotedNumber(values.baseFunctionCode));
    // Without withTape, the stored tape length is left as it is.
    if (withTape)
        sql += Assign("printerTapeLengthInMm", QuotedNumber(values.printerTapeLengthInMm));
    sql += Assign("printerTapeAlertUnderMm", QuotedNumber(values.printerTapeAlertUnderMm));
    sql += Assign("ipCamUrl", QuotedText(values.ipCamUrl));
    sql += Assign("alternateTriggerDoorId", QuotedNumber(values.alternateTriggerDoorId));
    sql += Assign("alternateTriggerTwoDoorsMode", QuotedNumber(values.alternateTriggerTwoDoorsMode));
    sql += Assign("autoOpenTimeZone", QuotedNumber(values.autoOpenTimeZone));
    sql += Assign("autoOpenStartByAccess", QuotedNumber(values.autoOpenStartByAccess));
    // The bit depth is signed, so it is quoted by hand from std::to_string.
    sql += Assign("cardCodeBitDepth", "'" + std::to_string(values.cardCodeBitDepth) + "'");
    sql += Assign("doorSensorPolarity", QuotedNumber(values.doorSensorPolarity));
    // Writes DoorValues::texts in the order of kDoorTextFields.
    for (std::size_t index = 0; index < kDoorTextFields.size(); ++index)
        sql += Assign(kDoorTextFields[index], QuotedText(values.texts[index]));
    sql += Assign("autoUploadEnabled", QuotedNumber(values.autoUploadEnabled));
    sql += Assign("mapTitle", QuotedText(values.mapTitle));
    return sql + " WHERE `id`=" + QuotedNumber(id);
}

std::string BuildEmergencyActionRefresh() {
    // Keeps the low six bits and sets 0x80 on every door whose action is above 0. For example,
    // 0x05 and 0xC5 both become 0x85, and running it again leaves 0x85 unchanged.
    return "update doors set emergencyAction=((emergencyAction & 0x3f) | 0x80) where emergencyAction>0";
}

std::string BuildAutoOpenActionRefresh() {
    // Applies the same rewrite to the automatic opening action.
    return "update doors set autoOpenAction=((autoOpenAction & 0x3f) | 0x80) where autoOpenAction>0";
}

/*
 * Builds the SQL text of the users view: the count and page select of the fill, the same pair for
 * duplicates mode, the choice-list select, and the insert, updates, clear and area overrides of
 * the save. Statements are joined from fragments; each update fragment ends in ", " so the next
 * can follow, and each save statement ends with the where from BuildUserWhere, which starts with a
 * space. Texts go through QuotedText and numbers through QuotedNumber; only the not-defined name
 * is escaped here directly. A select is FieldsHead, kUserFieldsTail, the joins, the row condition,
 * the filter and the order.
 */
#include "views/users/UsersStatements.h"

#include "common/SqlText.h"
#include "views/frame/RowGuard.h"
#include "views/frame/SqlValues.h"

#include <cstdio>

namespace {

// The fields of the select after the department's name; the same in both modes.
constexpr const char* kUserFieldsTail =
    "u.cardCode, u.cardCode2, u.pinCode, u.accessMode, u.dateOfBirth, u.mothersMaidenName, u.personalCardId, "
    "u.VATNumber, u.bankAccountNumber, u.socialSecurityNumber, u.licensePlate, u.parkingSpot, u.address, "
    "u.phone, u.email, u.note, u.validFrom, u.validTo, u.guest, u.btMAC, u.btRange, u.cashAccess, "
    "u.antiPassBack, u.motocycle, u.overParkingMins, u.accountBalance, u.stayInArea, IFNULL(sia.name, "
    "'<n/a>'), u.numAccessRightsLeft, u.dayBasedAccessRightDecrementing, u.vehicleInParkingLot, "
    "IFNULL(vipl.name, '<n/a>'), u.doorOpenExtraTimeoutSeconds, u.priorityLot, u.rightForGuests, "
    "u.autoUploadRequest, u.masterCard FROM `users` u ";

// The work group, door group and two area joins; sia is the area the user stays in, vipl the
// vehicle's area, each read in the tail as IFNULL(name, '<n/a>').
constexpr const char* kOtherJoins =
    "LEFT JOIN `workgroups` w ON u.workGroupId = w.id LEFT JOIN `doorgroups` dg ON u.doorGroupId = dg.id "
    "LEFT JOIN `areas` sia ON u.stayInArea = sia.id LEFT JOIN `areas` vipl ON u.vehicleInParkingLot = "
    "vipl.id ";

// Two users share a value: the texts only when not empty, the numbers only when not 0 (a text
// compared by its truth value would count "ABC123" or "AABBCCDDEEFF" as no value).
constexpr const char* kDuplicateJoin =
    "LEFT JOIN `users` u2 ON ((u.identifier = u2.identifier AND u.identifier <> '') OR (u.cardCode = "
    "u2.cardCode AND u.cardCode) OR (u.cardCode2 = u2.cardCode2 AND u.cardCode2) OR (u.cardCode = "
    "u2.cardCode2 "
    "AND u.cardCode) OR (u.pinCode = u2.pinCode AND u.pinCode) OR (u.btMAC = u2.btMAC AND u.btMAC <> '')) ";

// The fields up to the door group's name; a LEFT JOIN that finds nothing gives id 0 and the
// escaped not-defined name. department is the alias the caller joins the departments under: "dm"
// in the normal select, "d" in duplicates mode.
std::string FieldsHead(const std::string& notDefined, const char* department) {
    const std::string none = EscapeSqlString(notDefined);
    const std::string dm = department;
    return "SELECT DISTINCT u.id, u.name, u.identifier, u.sex, IFNULL(f.id, 0), IFNULL(f.name, '" + none +
           "'), IFNULL(" + dm + ".id, 0), IFNULL(" + dm + ".name, '" + none +
           "'), u.costCenter, IFNULL(w.id, 0), IFNULL(w.name, '" + none +
           "'), IFNULL(dg.id, 0), IFNULL(dg.name, '" + none + "'), ";
}

std::string Limit(int pageSize) {
    // Page size 0 gives no LIMIT, so every row is read; 100 gives " LIMIT 100".
    return pageSize != 0 ? " LIMIT " + std::to_string(pageSize) : std::string();
}

std::string Validity(const UserValues& values, const std::string& text) {
    // Used by the insert only: a flagged new user gets the server's date in both validity columns,
    // whatever the cells say.
    return values.validityToday ? std::string("DATE(NOW())") : QuotedText(text);
}

// "`column`='value', " for each column the recorder and the full update share up to the work group.
std::string CommonHead(const UserValues& values) {
    // The full update puts the door group right after this fragment; the recorder update goes
    // straight on to the cards.
    return "`name`=" + QuotedText(values.name) + ", `identifier`=" + QuotedText(values.workerId) +
           ", `sex`=" + QuotedNumber(values.sex) + ", `firm`=" + QuotedNumber(values.firm) +
           ", `department`=" + QuotedNumber(values.department) +
           ", `costCenter`=" + QuotedText(values.costCenter) +
           ", `workGroupId`=" + QuotedNumber(values.workGroup) + ", ";
}

// Shared by both updates; like the other fragments it ends with ", " for the next one.
std::string PersonalTexts(const UserValues& values) {
    return "`dateOfBirth`=" + QuotedText(values.dateOfBirth) +
           ", `mothersMaidenName`=" + QuotedText(values.mothersMaidenName) +
           ", `personalCardId`=" + QuotedText(values.personalCardId) +
           ", `VATNumber`=" + QuotedText(values.vatNumber) +
           ", `bankAccountNumber`=" + QuotedText(values.bankAccountNumber) +
           ", `socialSecurityNumber`=" + QuotedText(values.socialSecurityNumber) +
           ", `licensePlate`=" + QuotedText(values.licensePlates) +
           ", `parkingSpot`=" + QuotedText(values.parkingSpot) + ", `address`=" + QuotedText(values.address) +
           ", `phone`=" + QuotedText(values.phone) + ", `email`=" + QuotedText(values.email) +
           ", `note`=" + QuotedText(values.note) + ", ";
}

// The cards, PIN and access mode, written by both updates.
std::string Cards(const UserValues& values) {
    return "`cardCode`=" + QuotedText(values.cardCode) + ", `cardCode2`=" + QuotedText(values.cardCode2) +
           ", `pinCode`=" + QuotedText(values.pinCode) + ", `accessMode`=" + QuotedNumber(values.accessMode) +
           ", ";
}

std::string RightsLeft(const UserValues& values) {
    // Empty when the count is not to be written, so the column drops out of the update and the
    // server's value stays.
    return values.writeNumAccessRightsLeft
               ? "`numAccessRightsLeft`=" + QuotedText(values.numAccessRightsLeft) + ", "
               : std::string();
}

std::string Tail(const UserValues& values) {
    // The last fragment, with no trailing comma: the where follows it directly. It always carries
    // the decrementing flag and later columns, so the SET list never ends in a dangling comma.
    return RightsLeft(values) +
           "`dayBasedAccessRightDecrementing`=" + QuotedNumber(values.dayBasedDecrementing) +
           ", `doorOpenExtraTimeoutSeconds`=" + QuotedText(values.doorOpenExtraTimeoutSeconds) +
           ", `priorityLot`=" + QuotedNumber(values.priorityLot) +
           ", `rightForGuests`=" + QuotedNumber(values.rightForGuests) +
           ", `autoUploadRequest`=" + QuotedNumber(values.autoUploadRequest);
}

} // namespace

std::string BuildUsersRowCondition(int startId, std::uint32_t operatorFirmId) {
    // The firm test is added only for a firm-bound operator; the trailing space lets the filter
    // text follow. Start id 1 and firm 0 give "WHERE u.id>=1 ".
    std::string condition = "WHERE u.id>=" + std::to_string(startId);
    if (operatorFirmId != 0)
        condition += " AND u.firm='" + std::to_string(operatorFirmId) + "'";
    return condition + " ";
}

std::string BuildUsersCount(const std::string& rowCondition, const std::string& filterSql) {
    // Joins the firms as f and the departments as dm, as the select does, but none of kOtherJoins.
    return "SELECT DISTINCT count(*) FROM `users` u LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN "
           "`departments` dm ON u.department = dm.id " +
           rowCondition + filterSql + "ORDER BY u.id ASC";
}

std::string BuildUsersSelect(const std::string& notDefined, const std::string& rowCondition,
                             const std::string& filterSql, int pageSize) {
    // SQL fixes this order: fields, FROM users at the tail's end, joins, WHERE with the filter,
    // ORDER BY, then LIMIT.
    return FieldsHead(notDefined, "dm") + kUserFieldsTail +
           "LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `departments` dm ON u.department = dm.id " +
           kOtherJoins + rowCondition + filterSql + "ORDER BY u.id ASC" + Limit(pageSize);
}

std::string BuildUsersDuplicatesCount(const std::string& rowCondition) {
    // One row per user with a duplicate, counted: the total of users, not one user's duplicates.
    return std::string(
               "SELECT COUNT(*) FROM (SELECT u.id FROM `users` u LEFT JOIN `firms` f ON u.firm = f.id ") +
           kDuplicateJoin + rowCondition + "AND u.id != u2.id GROUP BY u.id) t";
}

std::string BuildUsersDuplicatesSelect(const std::string& notDefined, const std::string& rowCondition,
                                       int pageSize) {
    // The duplicate join comes before the firm and department joins, and the departments are
    // aliased d, so FieldsHead gets "d". No filter text and no ORDER BY are added.
    return FieldsHead(notDefined, "d") + kUserFieldsTail + kDuplicateJoin +
           "LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `departments` d ON u.department = d.id " +
           kOtherJoins + rowCondition + "AND u.id != u2.id GROUP BY u.id" + Limit(pageSize);
}

std::string BuildUsersChoiceTableList(const std::string& table) {
    // The table name goes in between backticks as given, so it must be a plain table name.
    return "SELECT * FROM `" + table + "` ORDER BY `name` ASC";
}

std::string BuildUserWhere(std::uint32_t id, std::uint32_t operatorFirmId) {
    // Starts with a space so it can follow a SET list directly. Id 42 with firm 0 tests the id
    // only; with firm 7 the firm test is added, so a user of another firm matches nothing.
    std::string where = " WHERE `id`=" + QuotedNumber(id);
    if (operatorFirmId != 0)
        where += " AND `firm`=" + QuotedNumber(operatorFirmId);
    return where;
}

std::string BuildUserGuard(const std::string& where) {
    // The same guard the save section builds itself through BuildRowGuard with "users".
    return BuildRowGuard("users", where);
}

std::string BuildUserInsert(const UserValues& v) {
    // Writes the balance and entries left whatever the write flags say, as a new user has no
    // server value to keep; the validity columns go through Validity.
    return "INSERT INTO `users` (`name`, `identifier`, `sex`, `firm`, `department`, `costCenter`, "
           "`workGroupId`, "
           "`doorGroupId`, `cardCode`, `cardCode2`, `pinCode`, `accessMode`, `dateOfBirth`, "
           "`mothersMaidenName`, "
           "`personalCardId`, `VATNumber`, `bankAccountNumber`, `socialSecurityNumber`, `licensePlate`, "
           "`parkingSpot`, `address`, `phone`, `email`, `note`, `validFrom`, `validTo`, `guest`, "
           "`masterCard`, "
           "`btMAC`, `btRange`, `cashAccess`, `antiPassBack`, `motocycle`, `overParkingMins`, "
           "`accountBalance`, "
           "`numAccessRightsLeft`, `dayBasedAccessRightDecrementing`, `doorOpenExtraTimeoutSeconds`, "
           "`priorityLot`, `rightForGuests`) VALUES (" +
           QuotedText(v.name) + ", " + QuotedText(v.workerId) + ", " + QuotedNumber(v.sex) + ", " +
           QuotedNumber(v.firm) + ", " + QuotedNumber(v.department) + ", " + QuotedText(v.costCenter) + ", " +
           QuotedNumber(v.workGroup) + ", " + QuotedNumber(v.doorGroup) + ", " + QuotedText(v.cardCode) +
           ", " + QuotedText(v.cardCode2) + ", " + QuotedText(v.pinCode) + ", " + QuotedNumber(v.accessMode) +
           ", " + QuotedText(v.dateOfBirth) + ", " + QuotedText(v.mothersMaidenName) + ", " +
           QuotedText(v.personalCardId) + ", " + QuotedText(v.vatNumber) + ", " +
           QuotedText(v.bankAccountNumber) + ", " + QuotedText(v.socialSecurityNumber) + ", " +
           QuotedText(v.licensePlates) + ", " + QuotedText(v.parkingSpot) + ", " + QuotedText(v.address) +
           ", " + QuotedText(v.phone) + ", " + QuotedText(v.email) + ", " + QuotedText(v.note) + ", " +
           Validity(v, v.validFrom) + ", " + Validity(v, v.validTo) + ", " + QuotedNumber(v.guest) + ", " +
           QuotedNumber(v.masterCard) + ", " + QuotedText(v.btMac) + ", " + QuotedNumber(v.btRange) + ", " +
           QuotedNumber(v.cashAccess) + ", " + QuotedNumber(v.antiPassBack) + ", " +
           QuotedNumber(v.motocycle) + ", " + QuotedText(v.overParkingMins) + ", " +
           QuotedText(v.accountBalance) + ", " + QuotedText(v.numAccessRightsLeft) + ", " +
           QuotedNumber(v.dayBasedDecrementing) + ", " + QuotedText(v.doorOpenExtraTimeoutSeconds) + ", " +
           QuotedNumber(v.priorityLot) + ", " + QuotedNumber(v.rightForGuests) + ")";
}

std::string BuildUserUpdate(const UserValues& v, const std::string& where) {
    // The balance pair is spliced in only when writeAccountBalance is set, between the overparking
    // minutes and Tail; the validity is always written from the texts, validityToday is not read
    // here.
    const std::string balance =
        v.writeAccountBalance ? "`accountBalance`=" + QuotedText(v.accountBalance) + ", " : std::string();
    return "UPDATE `users` SET " + CommonHead(v) + "`doorGroupId`=" + QuotedNumber(v.doorGroup) + ", " +
           Cards(v) + PersonalTexts(v) + "`validFrom`=" + QuotedText(v.validFrom) +
           ", `validTo`=" + QuotedText(v.validTo) + ", `guest`=" + QuotedNumber(v.guest) +
           ", `masterCard`=" + QuotedNumber(v.masterCard) + ", `btMAC`=" + QuotedText(v.btMac) +
           ", `btRange`=" + QuotedNumber(v.btRange) + ", `cashAccess`=" + QuotedNumber(v.cashAccess) +
           ", `antiPassBack`=" + QuotedNumber(v.antiPassBack) + ", `motocycle`=" + QuotedNumber(v.motocycle) +
           ", `overParkingMins`=" + QuotedText(v.overParkingMins) + ", " + balance + Tail(v) + where;
}

std::string BuildUserRecorderUpdate(const UserValues& v, const std::string& where) {
    // The full update's fragments without the door group, the validity, guest, master card, cash
    // access, anti-passback, overparking and balance; Tail still writes entries left when flagged.
    return "UPDATE `users` SET " + CommonHead(v) + Cards(v) + PersonalTexts(v) +
           "`btMAC`=" + QuotedText(v.btMac) + ", `btRange`=" + QuotedNumber(v.btRange) +
           ", `motocycle`=" + QuotedNumber(v.motocycle) + ", " + Tail(v) + where;
}

std::string BuildUserClear(const std::string& where) {
    // The row stays with its id, every value set to its empty or zero form, the card codes to '0'
    // and the PIN to '0000'; the area columns are reset too, so the user is in no area and has no
    // vehicle in a lot.
    return "UPDATE `users` SET `name`='', `identifier`='', `sex`='0', `firm`='0', `department`='0', "
           "`costCenter`='', `workGroupId`='0', `doorGroupId`='0', `cardCode`='0', `cardCode2`='0', "
           "`pinCode`='0000', `accessMode`='0', `dateOfBirth`='0000-00-00', `mothersMaidenName`='', "
           "`personalCardId`='', `VATNumber`='', `bankAccountNumber`='', `socialSecurityNumber`='', "
           "`licensePlate`='', `parkingSpot`='', `address`='', `phone`='', `email`='', `note`='', "
           "`validFrom`='0000-00-00 00:00:00', `validTo`='0000-00-00 00:00:00', `guest`='0', "
           "`masterCard`='0', "
           "`btMAC`='', `btRange`='0', `cashAccess`='0', `antiPassBack`='0', `motocycle`='0', "
           "`overParkingMins`='0', `accountBalance`='0', `numAccessRightsLeft`='0', "
           "`dayBasedAccessRightDecrementing`='0', `doorOpenExtraTimeoutSeconds`='0', `priorityLot`='0', "
           "`enteredToArea`='0', `stayInArea`='0', `vehicleInParkingLot`='0', `rightForGuests`='0'" +
           where;
}

std::string BuildUserAreaOverride(std::uint32_t areaId, const std::string& where) {
    // Sets the entered and the staying area to the same id.
    return "UPDATE `users` SET `enteredToArea`=" + QuotedNumber(areaId) +
           ", `stayInArea`=" + QuotedNumber(areaId) + where;
}

std::string BuildUserVehicleOverride(std::uint32_t areaId, const std::string& where) {
    // Touches only the vehicle's area column, not the user's own areas.
    return "UPDATE `users` SET `vehicleInParkingLot`=" + QuotedNumber(areaId) + where;
}

std::string UserPhotoPath(std::uint32_t id) {
    // The longest result is 17 bytes: ".\", ten digits, ".jpg" and the terminator, since a 32-bit
    // id never needs more than ten digits; id 42 gives ".\0000000042.jpg".
    char path[32];
    std::snprintf(path, sizeof path, ".\\%010u.jpg", static_cast<unsigned>(id));
    return path;
}

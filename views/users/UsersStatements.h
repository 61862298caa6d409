#pragma once

#include <cstdint>
#include <string>

// The users view's statements: its fill (normal and duplicates mode, the choice lists) and its save.

// The rows from the start id on, only the operator's firm's for an operator bound to a firm (0 =
// none): "WHERE u.id>=500 AND u.firm='7' ".
std::string BuildUsersRowCondition(int startId, std::uint32_t operatorFirmId);
// The number of users the select gives without its page limit. It joins the departments as the
// select does, so that the department filter field (dm.name) works here too.
std::string BuildUsersCount(const std::string& rowCondition, const std::string& filterSql);
// The 50 fields of each user; notDefined names a missing firm, department, work group or door group;
// page size 0 reads every row.
std::string BuildUsersSelect(const std::string& notDefined, const std::string& rowCondition,
                             const std::string& filterSql, int pageSize);

// Duplicates mode: the users who share a worker id, a card code (either of the two), a PIN or a
// Bluetooth MAC with another user. Empty texts and zero numbers are no value to share. The filter
// rules do not apply here.
std::string BuildUsersDuplicatesCount(const std::string& rowCondition);
std::string BuildUsersDuplicatesSelect(const std::string& notDefined, const std::string& rowCondition,
                                       int pageSize);

// "SELECT * FROM `firms` ORDER BY `name` ASC", with the table's name; field 0 id, field 1 name.
std::string BuildUsersChoiceTableList(const std::string& table);

// The save's values of one user, as its row's cells give them (texts not yet escaped).
struct UserValues {
    std::string name;
    std::string workerId;
    std::uint32_t sex = 0;
    std::uint32_t firm = 0;
    std::uint32_t department = 0;
    std::string costCenter;
    std::uint32_t workGroup = 0;
    std::uint32_t doorGroup = 0;
    std::string cardCode;
    std::string cardCode2;
    std::string pinCode;
    std::uint32_t accessMode = 0;
    std::string dateOfBirth;
    std::string mothersMaidenName;
    std::string personalCardId;
    std::string vatNumber;
    std::string bankAccountNumber;
    std::string socialSecurityNumber;
    std::string licensePlates;
    std::string parkingSpot;
    std::string address;
    std::string phone;
    std::string email;
    std::string note;
    std::string validFrom;
    std::string validTo;
    // The validity is the server's date (DATE(NOW())) instead of the texts above.
    bool validityToday = false;
    std::uint32_t guest = 0;
    std::uint32_t masterCard = 0;
    std::string btMac;
    std::uint32_t btRange = 0;
    std::uint32_t cashAccess = 0;
    std::uint32_t antiPassBack = 0;
    std::uint32_t motocycle = 0;
    std::string overParkingMins;
    std::string accountBalance;
    std::string numAccessRightsLeft;
    std::uint32_t dayBasedDecrementing = 0;
    std::string doorOpenExtraTimeoutSeconds;
    std::uint32_t priorityLot = 0;
    std::uint32_t rightForGuests = 0;
    std::uint32_t autoUploadRequest = 0;
    // An existing user's money balance and entries left are written only when this operator changed
    // them, so that a payment or an entry counted by the server meanwhile is kept.
    bool writeAccountBalance = true;
    bool writeNumAccessRightsLeft = true;
};

// The WHERE of a statement that changes one user: the id, and the operator's firm for an operator
// bound to one (0 = none).
std::string BuildUserWhere(std::uint32_t id, std::uint32_t operatorFirmId);
// The guard of the user a change with this condition is sent for (see RowGuard.h).
std::string BuildUserGuard(const std::string& where);

std::string BuildUserInsert(const UserValues& values);
// Every column the view edits.
std::string BuildUserUpdate(const UserValues& values, const std::string& where);
// A recorder's: leaves the door group, the validity, guest, master card, cash access, anti-passback,
// overparking minutes and the balance alone.
std::string BuildUserRecorderUpdate(const UserValues& values, const std::string& where);
// A deleted user stays in the table with every value cleared.
std::string BuildUserClear(const std::string& where);
// The user is moved into the area (0: out of every area).
std::string BuildUserAreaOverride(std::uint32_t areaId, const std::string& where);
std::string BuildUserVehicleOverride(std::uint32_t areaId, const std::string& where);
// The user's photo in the server's file store: ".\0000000042.jpg".
std::string UserPhotoPath(std::uint32_t id);

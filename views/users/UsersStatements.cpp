#include "views/users/UsersStatements.h"

#include "common/SqlText.h"

std::string BuildUsersRowCondition(int startId, std::uint32_t operatorFirmId) {
    std::string condition = "WHERE u.id>=" + std::to_string(startId);
    if (operatorFirmId != 0)
        condition += " AND u.firm='" + std::to_string(operatorFirmId) + "'";
    return condition + " ";
}

std::string BuildUsersCount(const std::string& rowCondition, const std::string& filterSql) {
    return "SELECT DISTINCT count(*) FROM `users` u LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN "
           "`departments` "
           "dm ON u.department = dm.id " +
           rowCondition + filterSql + "ORDER BY u.id ASC";
}

std::string BuildUsersSelect(const std::string& notDefined, const std::string& rowCondition,
                             const std::string& filterSql, int pageSize) {
    const std::string none = EscapeSqlString(notDefined);
    std::string select =
        "SELECT DISTINCT u.id, u.name, u.identifier, u.sex, IFNULL(f.id, 0), IFNULL(f.name, '" + none +
        "'), IFNULL(dm.id, 0), IFNULL(dm.name, '" + none +
        "'), u.costCenter, IFNULL(w.id, 0), IFNULL(w.name, '" + none +
        "'), IFNULL(dg.id, 0), IFNULL(dg.name, '" + none +
        "'), u.cardCode, u.cardCode2, u.pinCode, u.accessMode, u.dateOfBirth, u.mothersMaidenName, "
        "u.personalCardId, u.VATNumber, u.bankAccountNumber, u.socialSecurityNumber, u.licensePlate, "
        "u.parkingSpot, "
        "u.address, u.phone, u.email, u.note, u.validFrom, u.validTo, u.guest, u.btMAC, u.btRange, "
        "u.cashAccess, "
        "u.antiPassBack, u.motocycle, u.overParkingMins, u.accountBalance, u.stayInArea, IFNULL(sia.name, "
        "'<n/a>'), u.numAccessRightsLeft, u.dayBasedAccessRightDecrementing, u.vehicleInParkingLot, "
        "IFNULL(vipl.name, '<n/a>'), u.doorOpenExtraTimeoutSeconds, u.priorityLot, u.rightForGuests, "
        "u.autoUploadRequest, u.masterCard FROM `users` u LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN "
        "`departments` dm ON u.department = dm.id LEFT JOIN `workgroups` w ON u.workGroupId = w.id LEFT JOIN "
        "`doorgroups` dg ON u.doorGroupId = dg.id LEFT JOIN `areas` sia ON u.stayInArea = sia.id LEFT JOIN "
        "`areas` vipl ON u.vehicleInParkingLot = vipl.id " +
        rowCondition + filterSql + "ORDER BY u.id ASC";
    if (pageSize != 0)
        select += " LIMIT " + std::to_string(pageSize);
    return select;
}

#include "views/parkingtickets/ParkingTicketsStatements.h"

std::string BuildTimeUnitStatement() {
    return "SELECT `value` FROM `config` WHERE `name`='timeUnitInMins'";
}

std::string BuildParkingTicketsSelect(const std::string& filterSql) {
    return "SELECT pt.barcode, pt.licensePlate, pt.startTime, pt.payTime, pt.freeUnits, pt.server, "
           "pt.firmId, "
           "IFNULL((SELECT f.name FROM `firms` f WHERE `id`=pt.firmId LIMIT 1), '<n/a>') FROM parkingtickets "
           "pt "
           "WHERE 1 " +
           filterSql + " ORDER BY pt.startTime ASC";
}

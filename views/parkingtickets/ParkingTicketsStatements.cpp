/*
 * Builds the SQL of the parking tickets view: the time unit and list reads, plus the guard,
 * delete, free units update and event insert for one ticket. Each ticket statement selects the
 * ticket by barcode and issuing server. Its audit form keeps the barcode but requires the
 * executing server's configured login name to equal that server. The units update is preceded by a
 * capture into a session variable that the units event reads.
 */
#include "views/parkingtickets/ParkingTicketsStatements.h"

#include "common/SqlText.h"
#include "views/frame/RowGuard.h"

std::string BuildParkingTimeUnitStatement() {
    return "SELECT `value` FROM `config` WHERE `name`='timeUnitInMins'";
}

std::string BuildParkingTicketsSelect(const std::string& filterSql) {
    // A ticket whose firm is missing shows the fixed text in place of a firm name, and WHERE 1
    // lets the filter always be appended.
    return "SELECT pt.barcode, pt.licensePlate, pt.startTime, pt.payTime, pt.freeUnits, pt.server, "
           "pt.firmId, "
           "IFNULL((SELECT f.name FROM `firms` f WHERE `id`=pt.firmId LIMIT 1), '<n/a>') FROM parkingtickets "
           "pt "
           "WHERE 1 " +
           filterSql + " ORDER BY pt.startTime ASC";
}

namespace {

constexpr unsigned kTicketDeletedEvent = 34;
constexpr unsigned kFreeUnitsGivenEvent = 36;

std::string Escaped(const std::string& text) {
    return EscapeSqlString(text);
}

// The executing server's login name is the ticket's server.
std::string CenterServerIs(const std::string& server) {
    return "(SELECT `value` FROM `config` WHERE `name`='centerServerLoginName' LIMIT 1)='" + Escaped(server) +
           "'";
}

// The ticket of this barcode issued by this server.
std::string TicketWhere(const std::string& barcode, const std::string& server) {
    // Barcode and server are both escaped inside quotes, and the leading blank lets the clause
    // follow a table name directly.
    return " WHERE `barcode`='" + Escaped(barcode) + "' AND `server`='" + Escaped(server) + "'";
}

} // namespace

std::string BuildParkingTicketGuard(const std::string& barcode, const std::string& server) {
    return BuildRowGuard("parkingtickets", TicketWhere(barcode, server));
}

std::string BuildParkingTicketDelete(const std::string& barcode, const std::string& server) {
    return "DELETE FROM `parkingtickets`" + TicketWhere(barcode, server);
}

std::string BuildParkingTicketDeleteAudit(const std::string& barcode, const std::string& server) {
    // Keeps the barcode condition but replaces the server one, so on a server other than the
    // ticket's the audited form matches nothing.
    return "DELETE FROM `parkingtickets` WHERE `barcode`='" + Escaped(barcode) + "' AND " +
           CenterServerIs(server);
}

std::string BuildTicketDeletedEvent(const std::string& barcode, const std::string& licensePlate,
                                    const std::string& deleter) {
    return "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '" +
           std::to_string(kTicketDeletedEvent) + "', 'Jegy száma: " + Escaped(barcode) +
           "; Rendszám: " + Escaped(licensePlate) + "; Törlő: " + Escaped(deleter) + "')";
}

std::string BuildFreeUnitsGivenCapture(std::uint32_t units, const std::string& barcode,
                                       const std::string& server) {
    // The subquery reads the units still stored, so this must run before BuildFreeUnitsUpdate;
    // LIMIT 1 keeps the subquery scalar.
    return "SET @freeUnitsGiven = " + std::to_string(units) + " - (SELECT `freeUnits` FROM `parkingtickets`" +
           TicketWhere(barcode, server) + " LIMIT 1)";
}

std::string BuildFreeUnitsUpdate(std::uint32_t units, const std::string& barcode, const std::string& server) {
    return "UPDATE `parkingtickets` SET `freeUnits`='" + std::to_string(units) + "'" +
           TicketWhere(barcode, server);
}

std::string BuildFreeUnitsUpdateAudit(std::uint32_t units, const std::string& barcode,
                                      const std::string& server) {
    return "UPDATE `parkingtickets` SET `freeUnits`='" + std::to_string(units) + "' WHERE `barcode`='" +
           Escaped(barcode) + "' AND " + CenterServerIs(server);
}

std::string BuildFreeUnitsGivenEvent(const std::string& barcode, const std::string& issuer) {
    // CONCAT places the session variable's value into the note when the insert runs.
    return "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '" +
           std::to_string(kFreeUnitsGivenEvent) + "', CONCAT('Jegy száma: " + Escaped(barcode) +
           "; Kiállító: " + Escaped(issuer) + "; Egységek: ', @freeUnitsGiven, ';'))";
}

/*
 * Turns a deleted or edited ticket row into the statements of its save. A deletion removes the
 * ticket, guarded by its existence, and then logs an event. An edit first checks that the free
 * units are whole. It then captures the difference from the stored units, updates them and logs
 * that difference. The ticket's barcode and server identify it in every statement.
 */
#include "views/parkingtickets/ParkingTicketsSaveSection.h"

#include "common/OperatorSession.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/parkingtickets/ParkingTicketUnits.h"
#include "views/parkingtickets/ParkingTicketsStatements.h"

namespace {

std::string GoneText(const std::string& barcode) {
    return GoneRecordText(barcode + " számú jegy");
}

} // namespace

RowStatements ParkingTicketsSaveSection::DeleteStatements(const ListRow& row) {
    const std::string barcode = row.Text(TICKETS_COL_BARCODE);
    const std::string server = row.Text(TICKETS_COL_SERVER);
    RowStatements deletion;
    deletion.errorText = "Hiba történt a(z) " + barcode + " számú jegy törlése közben (QUERY)!";
    // A ticket already gone gets neither its audit row nor its event.
    deletion.goneText = GoneText(barcode);
    deletion.statements.push_back(SaveStatement::AuditedAs(BuildParkingTicketDelete(barcode, server),
                                                           BuildParkingTicketDeleteAudit(barcode, server))
                                      .OnExistingRecord(BuildParkingTicketGuard(barcode, server)));
    deletion.statements.push_back(SaveStatement::Unchecked(
        BuildTicketDeletedEvent(barcode, row.Text(TICKETS_COL_LICENSE_PLATE), OperatorPersonText())));
    return deletion;
}

RowStatements ParkingTicketsSaveSection::WriteStatements(const ListRow& row) {
    const std::string barcode = row.Text(TICKETS_COL_BARCODE);
    const std::string server = row.Text(TICKETS_COL_SERVER);
    RowStatements writing;
    const std::optional<std::uint32_t> units = ReadWholeFreeUnits(row.Text(TICKETS_COL_AMOUNT_OF_BONUS));
    // A refused row carries its error text and no statements.
    if (!units) {
        writing.refused = true;
        writing.errorText = "A(z) " + barcode + " számú jegy: " + kFreeUnitsNotWholeText;
        return writing;
    }
    writing.errorText = "Hiba történt a(z) " + barcode + " számú jegy módosítása közben (QUERY)!";
    writing.goneText = GoneText(barcode);
    // Locked before its units are read, so that the units given are those the update replaces.
    writing.statements.push_back(SaveStatement::Unaudited(BuildFreeUnitsGivenCapture(*units, barcode, server))
                                     .OnExistingRecord(BuildParkingTicketGuard(barcode, server)));
    // The update must follow the capture, since the capture subtracts the units stored before it;
    // e.g. 5 given over a stored 3 records 2.
    writing.statements.push_back(SaveStatement::AuditedAs(
        BuildFreeUnitsUpdate(*units, barcode, server), BuildFreeUnitsUpdateAudit(*units, barcode, server)));
    // The event reads @freeUnitsGiven from the same session and names the logged-in operator as
    // the issuer.
    writing.statements.push_back(SaveStatement::Unchecked(BuildFreeUnitsGivenEvent(barcode, g_operatorName)));
    return writing;
}

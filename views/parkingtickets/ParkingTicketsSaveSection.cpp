#include "views/parkingtickets/ParkingTicketsSaveSection.h"

#include "common/OperatorSession.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/parkingtickets/ParkingTicketUnits.h"
#include "views/parkingtickets/ParkingTicketsStatements.h"

RowStatements ParkingTicketsSaveSection::DeleteStatements(const ListRow& row) {
    const std::string barcode = row.Text(TICKETS_COL_BARCODE);
    const std::string server = row.Text(TICKETS_COL_SERVER);
    RowStatements deletion;
    deletion.errorText = "Hiba történt a(z) " + barcode + " számú jegy törlése közben (QUERY)!";
    deletion.statements.push_back(SaveStatement::AuditedAs(BuildParkingTicketDelete(barcode, server),
                                                           BuildParkingTicketDeleteAudit(barcode, server)));
    deletion.statements.push_back(SaveStatement::Unchecked(
        BuildTicketDeletedEvent(barcode, row.Text(TICKETS_COL_LICENSE_PLATE), OperatorPersonText())));
    return deletion;
}

RowStatements ParkingTicketsSaveSection::WriteStatements(const ListRow& row) {
    const std::string barcode = row.Text(TICKETS_COL_BARCODE);
    const std::string server = row.Text(TICKETS_COL_SERVER);
    RowStatements writing;
    const std::optional<std::uint32_t> units = ReadWholeFreeUnits(row.Text(TICKETS_COL_AMOUNT_OF_BONUS));
    if (!units) {
        writing.refused = true;
        writing.errorText = "A(z) " + barcode + " számú jegy: " + kFreeUnitsNotWholeText;
        return writing;
    }
    writing.errorText = "Hiba történt a(z) " + barcode + " számú jegy módosítása közben (QUERY)!";
    writing.statements.push_back(
        SaveStatement::Unaudited(BuildFreeUnitsGivenCapture(*units, barcode, server)));
    writing.statements.push_back(SaveStatement::AuditedAs(
        BuildFreeUnitsUpdate(*units, barcode, server), BuildFreeUnitsUpdateAudit(*units, barcode, server)));
    writing.statements.push_back(SaveStatement::Unchecked(BuildFreeUnitsGivenEvent(barcode, g_operatorName)));
    return writing;
}

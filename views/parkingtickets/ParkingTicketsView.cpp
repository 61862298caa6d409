/*
 * Defines the list of valid parking tickets. Prepare reads the minutes of one time unit before the
 * rows arrive. SelectStatement hands the fill's filter to the statement builder. MapRow turns each
 * result row into the eight cells and derives the end of free parking from the arrival, the free
 * units and that time unit. Only the free units column gets an editor, and changes are saved
 * through a ParkingTicketsSaveSection.
 */
#include "views/parkingtickets/ParkingTicketsView.h"

#include "common/TimeUnitSetting.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/parkingtickets/ParkingTicketUnits.h"
#include "views/parkingtickets/ParkingTicketsSaveSection.h"
#include "views/parkingtickets/ParkingTicketsStatements.h"

namespace {

constexpr int kUnitsLength = 8;
// Must equal the number of columns Columns returns, so that index 4 in Editors is the free units
// column.
constexpr int kColumnCount = 8;

} // namespace

ParkingTicketsView::ParkingTicketsView() : ViewDefinition(kViewValidParkingTickets) {}

ListPopupSettings ParkingTicketsView::Popup(const TextLookup& text) const {
    ListPopupSettings popup = ViewDefinition::Popup(text);
    // Insert stays off even with the edit right; only saving the report follows MayEdit.
    popup.insertEnabled = false;
    popup.saveReportEnabled = MayEdit();
    return popup;
}

std::vector<ViewColumn> ParkingTicketsView::Columns() const {
    return {ViewColumn::Keyed(TICKETS_COL_BARCODE, "report_2_barcode", 80),
            ViewColumn::Keyed(TICKETS_COL_LICENSE_PLATE, "report_2_licensePlate", 70),
            ViewColumn::Keyed(TICKETS_COL_ARRIVING_TIME, "report_2_arrivingTime", 120),
            ViewColumn::Keyed(TICKETS_COL_PAYMENT_TIME, "report_2_paymentTime", 120),
            ViewColumn::Keyed(TICKETS_COL_AMOUNT_OF_BONUS, "report_2_amountOfBonus", 150),
            ViewColumn::Keyed(TICKETS_COL_END_OF_FREE_PARKING, "report_2_endOfFreeParking", 170),
            ViewColumn::Keyed(TICKETS_COL_SERVER, "report_1_server", 100),
            ViewColumn::Keyed(TICKETS_COL_FIRM, "report_1_company", 200, "[ID] ")};
}

// StoreTimeUnitInMins keeps the setting's first column for the end-of-free-parking computation
// that MapRow makes with g_timeUnitInMins, so this read has to come before rows are mapped.
void ParkingTicketsView::Prepare(ViewFill& fill) {
    // Without the setting the time unit stays as it was; no message.
    fill.session.Read(BuildParkingTimeUnitStatement(),
                      [](const ResultRow& row) { StoreTimeUnitInMins(row.Text(0)); });
}

std::string ParkingTicketsView::SelectStatement(const ViewFill& fill) const {
    return BuildParkingTicketsSelect(fill.filterSql);
}

// Result columns in order: barcode, plate, arrival, payment, units, server, firm id, firm name.
// Arrival and units are taken once because each feeds its own cell and EndOfFreeParking.
void ParkingTicketsView::MapRow(const ResultRow& fields, MappedRow& row) const {
    const std::string& arrival = fields.Text(2);
    const std::string& payment = fields.Text(3);
    const std::string& units = fields.Text(4);
    row.Set(TICKETS_COL_BARCODE, fields.Text(0));
    row.Set(TICKETS_COL_LICENSE_PLATE, fields.Text(1));
    row.Set(TICKETS_COL_ARRIVING_TIME, arrival);
    // A zero date: not paid yet.
    row.Set(TICKETS_COL_PAYMENT_TIME, payment.starts_with('0') ? std::string() : payment);
    row.Set(TICKETS_COL_AMOUNT_OF_BONUS, units);
    // Computed from the arrival text, the units text and the stored minutes per unit.
    row.Set(TICKETS_COL_END_OF_FREE_PARKING, EndOfFreeParking(arrival, units, g_timeUnitInMins));
    row.Set(TICKETS_COL_SERVER, fields.Text(5));
    // Combines the firm's id and name into one reference text.
    row.Set(TICKETS_COL_FIRM, IdReferenceText(fields.Unsigned(6), fields.Text(7)));
}

std::vector<ColumnEditor> ParkingTicketsView::Editors() const {
    // Every column starts without an editor; only the free units column at index 4 is made
    // editable.
    std::vector<ColumnEditor> editors(kColumnCount, ColumnEditor::None());
    // Not digits only: a typed fraction is refused with a message rather than kept from being typed.
    editors[4] = ColumnEditor::Text(kUnitsLength, false, false);
    return editors;
}

// Each call makes a new save section, so no save state carries over from one save to the next.
std::unique_ptr<SaveSection> ParkingTicketsView::MakeSaveSection() const {
    return std::make_unique<ParkingTicketsSaveSection>();
}

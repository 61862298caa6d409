/*
 * Defines the ticket tariffs list of id, name and price per unit. MapRow writes the id as IdText,
 * which the save section reads back to tell stored rows from new ones. Name and price are
 * editable; the id is not.
 */
#include "views/tickettariffs/TicketTariffsView.h"

#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/tickettariffs/TicketTariffsSaveSection.h"
#include "views/tickettariffs/TicketTariffsStatements.h"

namespace {

constexpr int kNameLength = 64;
// The price editor sets the second flag that the parking tickets view leaves off to allow
// fractions, so here only digits can be typed.
constexpr int kPriceLength = 10;

} // namespace

TicketTariffsView::TicketTariffsView() : ViewDefinition(kViewTicketTariffs) {}

std::vector<ViewColumn> TicketTariffsView::Columns() const {
    return {ViewColumn::Keyed(TICKETTARIFFS_COL_ID, "report_17_identifier", 70),
            ViewColumn::Keyed(TICKETTARIFFS_COL_NAME, "report_17_name", 200),
            ViewColumn::Keyed(TICKETTARIFFS_COL_TARIFF, "report_17_tariff", 120)};
}

std::string TicketTariffsView::SelectStatement(const ViewFill& /*fill*/) const {
    return BuildTicketTariffsSelect();
}

void TicketTariffsView::MapRow(const ResultRow& fields, MappedRow& row) const {
    // The id cell's text is what ReadRecordId later turns back into the id used by deletes and
    // updates.
    row.Set(TICKETTARIFFS_COL_ID, IdText(fields.Unsigned(0)));
    row.Set(TICKETTARIFFS_COL_NAME, fields.Text(1));
    row.Set(TICKETTARIFFS_COL_TARIFF, fields.Text(2));
}

std::vector<ColumnEditor> TicketTariffsView::Editors() const {
    // The id has no editor, because it comes from the table and marks a row as stored.
    return {ColumnEditor::None(), ColumnEditor::Text(kNameLength, false, false),
            ColumnEditor::Text(kPriceLength, true, false)};
}

std::unique_ptr<SaveSection> TicketTariffsView::MakeSaveSection() const {
    return std::make_unique<TicketTariffsSaveSection>();
}

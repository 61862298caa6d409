/*
 * Defines the firms view: its columns, the statement that fills it, how a result row becomes list
 * cells, the cell editors and the section that saves edits. Every part walks kWrittenColumns in
 * one order after a leading id column. That is how columns, editors, result positions and saved
 * values line up by index.
 */
#include "views/firms/FirmsView.h"

#include "views/firms/FirmsSaveSection.h"
#include "views/firms/FirmsStatements.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

namespace {

// A written column: its id, caption key, default width, and the longest text its editor takes
// (digits only for the two bonus numbers).
struct FirmColumn {
    int columnId;
    const char* key;
    int width;
    int maxLength;
    bool digits;
};

constexpr std::array<FirmColumn, 12> kWrittenColumns = {{
    {FIRMS_COL_NAME, "report_7_name", 135, 256, false},
    {FIRMS_COL_VAT_NUMBER, "report_7_vatNumber", 100, 32, false},
    {FIRMS_COL_BANK_ACCOUNT_NUMBER, "report_7_bankAccountNumber", 180, 32, false},
    {FIRMS_COL_STATE, "report_7_state", 100, 64, false},
    {FIRMS_COL_ADDRESS, "report_7_address", 200, 128, false},
    {FIRMS_COL_POSTAL_CODE, "report_7_postalCode", 100, 32, false},
    {FIRMS_COL_TELEPHONE, "report_7_telephone", 100, 32, false},
    {FIRMS_COL_EMAIL, "report_7_email", 200, 64, false},
    {FIRMS_COL_WEB, "report_7_web", 200, 128, false},
    {FIRMS_COL_SHORT_NAME, "report_7_shortName", 100, 32, false},
    {FIRMS_COL_BONUS_UNITS_BY_TERMINAL, "report_7_bonusUnitsByTerminal", 200, 10, true},
    {FIRMS_COL_BONUS_PER_DAY, "report_7_bonusPerDay", 160, 10, true},
}};

} // namespace

// Derived from kWrittenColumns at start-up, so the save section reads the written columns in the
// same order as the statements' field list.
const std::array<int, 12> kFirmValueColumns = [] {
    std::array<int, 12> columns{};
    for (std::size_t index = 0; index < columns.size(); ++index)
        columns[index] = kWrittenColumns[index].columnId;
    return columns;
}();

FirmsView::FirmsView() : ViewDefinition(kViewFirms) {}

std::vector<ViewColumn> FirmsView::Columns() const {
    std::vector<ViewColumn> columns{ViewColumn::Keyed(FIRMS_COL_ID, "report_7_identifier", 70)};
    for (const FirmColumn& column : kWrittenColumns)
        columns.push_back(ViewColumn::Keyed(column.columnId, column.key, column.width));
    return columns;
}

std::string FirmsView::SelectStatement(const ViewFill& /*fill*/) const {
    return BuildFirmsSelect();
}

void FirmsView::MapRow(const ResultRow& fields, MappedRow& row) const {
    // Result field 0 is the id; written column i comes from field i + 1, following the select's
    // column order.
    row.Set(FIRMS_COL_ID, IdText(fields.Unsigned(0)));
    for (std::size_t index = 0; index < kWrittenColumns.size(); ++index)
        row.Set(kWrittenColumns[index].columnId, fields.Text(static_cast<int>(index) + 1));
}

std::vector<ColumnEditor> FirmsView::Editors() const {
    // The None editor stands for the id column, so editor i matches column i of Columns.
    std::vector<ColumnEditor> editors{ColumnEditor::None()};
    for (const FirmColumn& column : kWrittenColumns)
        editors.push_back(ColumnEditor::Text(column.maxLength, column.digits, false));
    return editors;
}

std::unique_ptr<SaveSection> FirmsView::MakeSaveSection() const {
    return std::make_unique<FirmsSaveSection>();
}

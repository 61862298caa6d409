/*
 * Saves the ticket tariff rows; an id of 0 marks a row not yet in the table. Before a delete,
 * DeletionCheck supplies a query against the time zone rules and a question to show when a rule
 * names the tariff. Deletes and updates are audited and carry a guard that the row with this id
 * still exists. Inserts are audited but have no guard.
 */
#include "views/tickettariffs/TicketTariffsSaveSection.h"

#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"
#include "views/tickettariffs/TicketTariffsStatements.h"

namespace {

constexpr const char* kRecord = "tarifa";
constexpr const char* kTable = "tickettariffs";

// Reads the id cell back into a number. Every method here treats 0 as a new row.
std::uint32_t IdOf(const ListRow& row) {
    return ReadRecordId(row.Text(TICKETTARIFFS_COL_ID));
}

} // namespace

std::optional<ReferenceCheck> TicketTariffsSaveSection::DeletionCheck(const ListRow& row) const {
    const std::uint32_t id = IdOf(row);
    // A row that was never stored cannot be named by any rule, so it needs no check.
    if (id == 0)
        return std::nullopt;
    // The check pairs the reference query with a question built from the id, kRecord and the
    // tariff's name.
    return ReferenceCheck{BuildTicketTariffReferenceCheck(id),
                          RecordInUseQuestion(id, kRecord, row.Text(TICKETTARIFFS_COL_NAME))};
}

RowStatements TicketTariffsSaveSection::DeleteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    RowStatements deletion;
    deletion.errorText = RecordDeleteErrorText(id, kRecord);
    // Both texts are set even for a new row, which gets no statement.
    deletion.goneText = RecordGoneText(id, kRecord);
    // A new row that was marked is simply not inserted.
    if (id != 0)
        deletion.statements.push_back(SaveStatement::Audited(BuildTicketTariffDelete(id))
                                          .OnExistingRecord(BuildRowGuardById(kTable, id)));
    return deletion;
}

RowStatements TicketTariffsSaveSection::WriteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    const std::string name = row.Text(TICKETTARIFFS_COL_NAME);
    const std::string price = row.Text(TICKETTARIFFS_COL_TARIFF);
    RowStatements writing;
    if (id == 0) {
        // An insert has no guard and no gone text, because no stored row can vanish under it.
        writing.errorText = RecordInsertErrorText(kRecord);
        writing.statements.push_back(SaveStatement::Audited(BuildTicketTariffInsert(name, price)));
    } else {
        writing.errorText = RecordUpdateErrorText(id, kRecord);
        writing.goneText = RecordGoneText(id, kRecord);
        // The update is sent only while the guard finds the row by id; otherwise goneText applies.
        writing.statements.push_back(SaveStatement::Audited(BuildTicketTariffUpdate(name, price, id))
                                         .OnExistingRecord(BuildRowGuardById(kTable, id)));
    }
    return writing;
}

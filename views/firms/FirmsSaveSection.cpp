/*
 * Builds the save statements of one firms row. A row with id 0 is new and is inserted. Other rows
 * are updated or deleted behind a guard that checks the record still exists, and a deletion first
 * asks whether a user still refers to the firm.
 */
#include "views/firms/FirmsSaveSection.h"

#include "views/firms/FirmsStatements.h"
#include "views/firms/FirmsView.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"

namespace {

constexpr const char* kRecord = "cég";
constexpr const char* kTable = "firms";

std::uint32_t IdOf(const ListRow& row) {
    return ReadRecordId(row.Text(FIRMS_COL_ID));
}

} // namespace

std::optional<ReferenceCheck> FirmsSaveSection::DeletionCheck(const ListRow& row) const {
    const std::uint32_t id = IdOf(row);
    // A new row is not yet in the table, so nothing can refer to it.
    if (id == 0)
        return std::nullopt;
    return ReferenceCheck{BuildFirmReferenceCheck(id),
                          RecordInUseQuestion(id, kRecord, row.Text(FIRMS_COL_NAME))};
}

RowStatements FirmsSaveSection::DeleteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    RowStatements deletion;
    // Both texts are filled even for a new row, which then yields no statement.
    deletion.errorText = RecordDeleteErrorText(id, kRecord);
    deletion.goneText = RecordGoneText(id, kRecord);
    // A new row that was marked is simply not inserted.
    if (id != 0)
        deletion.statements.push_back(
            SaveStatement::Audited(BuildFirmDelete(id)).OnExistingRecord(BuildRowGuardById(kTable, id)));
    return deletion;
}

RowStatements FirmsSaveSection::WriteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    FirmValues values;
    // kFirmValueColumns lists the columns in the same order as the statement builders' field list,
    // so index i of values lands in the right SQL column.
    for (std::size_t index = 0; index < values.size(); ++index)
        values[index] = row.Text(kFirmValueColumns[index]);
    RowStatements writing;
    if (id == 0) {
        writing.errorText = RecordInsertErrorText(kRecord);
        writing.statements.push_back(SaveStatement::Audited(BuildFirmInsert(values)));
    } else {
        writing.errorText = RecordUpdateErrorText(id, kRecord);
        writing.goneText = RecordGoneText(id, kRecord);
        writing.statements.push_back(SaveStatement::Audited(BuildFirmUpdate(values, id))
                                         .OnExistingRecord(BuildRowGuardById(kTable, id)));
    }
    return writing;
}

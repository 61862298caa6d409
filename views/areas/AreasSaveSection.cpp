/*
 * Turns a marked or edited row of the areas list into the audited SQL statements that delete,
 * insert or update it, together with the texts for a failure or a vanished record. A row whose id
 * reads as 0 has never been saved: it gets no deletion check, deleting it yields no statement, and
 * writing it inserts. Statements on saved rows are paired with a row guard on the areas table,
 * built from the row's id.
 */
#include "views/areas/AreasSaveSection.h"

#include "common/TextFormat.h"
#include "views/areas/AreasStatements.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"

namespace {

// This record noun goes into every message text of the section. kTable names the table the row
// guard checks.
constexpr const char* kRecord = "terület";
constexpr const char* kTable = "areas";

// The id is read back from the id cell's displayed text. 0 stands for a row not yet in the table.
std::uint32_t IdOf(const ListRow& row) {
    return ReadRecordId(row.Text(AREAS_COL_ID));
}

} // namespace

std::optional<ReferenceCheck> AreasSaveSection::DeletionCheck(const ListRow& row) const {
    const std::uint32_t id = IdOf(row);
    if (id == 0)
        return std::nullopt;
    // The check pairs the door query with the question shown when the area is still in use.
    return ReferenceCheck{BuildAreaReferenceCheck(id),
                          RecordInUseQuestion(id, kRecord, row.Text(AREAS_COL_NAME))};
}

RowStatements AreasSaveSection::DeleteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    RowStatements deletion;
    deletion.errorText = RecordDeleteErrorText(id, kRecord);
    deletion.goneText = RecordGoneText(id, kRecord);
    // A new row that was marked is simply not inserted.
    if (id != 0)
        deletion.statements.push_back(
            SaveStatement::Audited(BuildAreaDelete(id)).OnExistingRecord(BuildRowGuardById(kTable, id)));
    return deletion;
}

RowStatements AreasSaveSection::WriteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    AreaValues values;
    values.name = row.Text(AREAS_COL_NAME);
    values.firmId = ReadIdReference(row.Text(AREAS_COL_FIRM));
    values.lunchArea = ParseUnsignedAt(row.Text(AREAS_COL_LUNCH_AREA), 1, 1);
    values.excludeFromFireService = ParseUnsignedAt(row.Text(AREAS_COL_EXCLUDE_FROM_FIRE_SERVICE), 1, 1);
    values.capacity = row.Text(AREAS_COL_CAPACITY);
    values.doorGroupOfOwners = ReadIdReference(row.Text(AREAS_COL_DOORGROUP_OF_OWNERS));
    // The door cell's text is resolved against the door list. The row's tag holds the door id that
    // AreasView::MapRow loaded, for a cell the operator left unchanged.
    values.sensorDoorId =
        m_doors->IdOfCell(row.Text(AREAS_COL_DOORID_OF_SENSOR_INPUT_FOR_OCCUPATION), row.Tag());
    values.mailRecipients = row.Text(AREAS_COL_MAIL_RECIPIENTS);
    values.enteringDelayInSeconds = row.Text(AREAS_COL_ENTERING_DELAY_IN_SECONDS);
    RowStatements writing;
    // Only an update gets a gone text, since an insert has no existing record that could vanish.
    if (id == 0) {
        writing.errorText = RecordInsertErrorText(kRecord);
        writing.statements.push_back(SaveStatement::Audited(BuildAreaInsert(values)));
    } else {
        writing.errorText = RecordUpdateErrorText(id, kRecord);
        writing.goneText = RecordGoneText(id, kRecord);
        writing.statements.push_back(SaveStatement::Audited(BuildAreaUpdate(values, id))
                                         .OnExistingRecord(BuildRowGuardById(kTable, id)));
    }
    return writing;
}

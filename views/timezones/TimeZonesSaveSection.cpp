/*
 * Saves the time zone rows; an id of 0 marks a row not yet in the table. DeletionCheck supplies a
 * query of the door-group rules that use the zone and a question to ask. A delete removes the zone
 * under a by-id guard, then the zone's rules without a guard. Inserts and updates go through the
 * same audited path as the ticket tariffs.
 */
#include "views/timezones/TimeZonesSaveSection.h"

#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"
#include "views/timezones/TimeZonesStatements.h"

namespace {

constexpr const char* kRecord = "időzóna";
constexpr const char* kTable = "timezones";

// Every method tests the id this returns for 0, which marks a row that is not stored yet.
std::uint32_t IdOf(const ListRow& row) {
    return ReadRecordId(row.Text(TIMEZONES_COL_ID));
}

} // namespace

// A new row cannot be in use, so it gets no check.
std::optional<ReferenceCheck> TimeZonesSaveSection::DeletionCheck(const ListRow& row) const {
    const std::uint32_t id = IdOf(row);
    if (id == 0)
        return std::nullopt;
    return ReferenceCheck{BuildTimeZoneReferenceCheck(id),
                          RecordInUseQuestion(id, kRecord, row.Text(TIMEZONES_COL_NAME))};
}

RowStatements TimeZonesSaveSection::DeleteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    RowStatements deletion;
    deletion.errorText = RecordDeleteErrorText(id, kRecord);
    deletion.goneText = RecordGoneText(id, kRecord);
    // A new row that was marked is simply not inserted; a zone may have no rules.
    if (id != 0) {
        // The zone is deleted first and under the guard, so a zone that has already gone is
        // handled through goneText.
        deletion.statements.push_back(
            SaveStatement::Audited(BuildTimeZoneDelete(id)).OnExistingRecord(BuildRowGuardById(kTable, id)));
        // No guard here: a zone with no rules deletes nothing, and that is not an error. The rules
        // are found by their `groupId`, which holds the zone's id.
        deletion.statements.push_back(SaveStatement::Audited(BuildTimeZoneRulesDelete(id)));
    }
    return deletion;
}

RowStatements TimeZonesSaveSection::WriteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    const std::string name = row.Text(TIMEZONES_COL_NAME);
    RowStatements writing;
    if (id == 0) {
        writing.errorText = RecordInsertErrorText(kRecord);
        // Only the name is written; the id comes from the table.
        writing.statements.push_back(SaveStatement::Audited(BuildTimeZoneInsert(name)));
    } else {
        writing.errorText = RecordUpdateErrorText(id, kRecord);
        writing.goneText = RecordGoneText(id, kRecord);
        // Renames the zone only while a row with this id still exists.
        writing.statements.push_back(SaveStatement::Audited(BuildTimeZoneUpdate(name, id))
                                         .OnExistingRecord(BuildRowGuardById(kTable, id)));
    }
    return writing;
}

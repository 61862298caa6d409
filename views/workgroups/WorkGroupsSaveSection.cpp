/*
 * Turns edited rows of the work groups list into save statements. A row's id decides the case: 0
 * is a row not yet in the database and is inserted, and any other id is updated. Deleting a group
 * first checks whether a user still belongs to it, then removes the group and its rules. Updates
 * and deletes of an existing group carry a row guard on the workgroups table by id, and each
 * returned set brings its own error and gone texts.
 */
#include "views/workgroups/WorkGroupsSaveSection.h"

#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"
#include "views/workgroups/WorkGroupsStatements.h"

namespace {

constexpr const char* kRecord = "munkacsoport";
constexpr const char* kTable = "workgroups";

// The id is read from the row's id cell; 0 marks a row added in the list and not yet saved.
std::uint32_t IdOf(const ListRow& row) {
    return ReadRecordId(row.Text(WORKGROUPS_COL_ID));
}

// The three switches are read through ReadYesNo as numbers; the shift group and the two limits
// keep their cell texts unchanged.
WorkGroupValues ValuesOf(const ListRow& row) {
    WorkGroupValues values;
    values.name = row.Text(WORKGROUPS_COL_NAME);
    values.enableNightShift = ReadYesNo(row.Text(WORKGROUPS_COL_ENABLE_NIGHT_SHIFT));
    values.enableTimeWages = ReadYesNo(row.Text(WORKGROUPS_COL_ENABLE_TIME_WAGES));
    values.minuteBasedBalance = ReadYesNo(row.Text(WORKGROUPS_COL_MINUTE_BASED_BALANCE));
    values.shiftGroupId = row.Text(WORKGROUPS_COL_SHIFT_GROUP_ID);
    values.transferHoursMin = row.Text(WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MIN);
    values.transferHoursMax = row.Text(WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MAX);
    return values;
}

} // namespace

// A new row cannot be referenced by any user, so it gets no check. Otherwise the check looks for a
// user of this group, with a question naming its id and name.
std::optional<ReferenceCheck> WorkGroupsSaveSection::DeletionCheck(const ListRow& row) const {
    const std::uint32_t id = IdOf(row);
    if (id == 0)
        return std::nullopt;
    return ReferenceCheck{BuildWorkGroupReferenceCheck(id),
                          RecordInUseQuestion(id, kRecord, row.Text(WORKGROUPS_COL_NAME))};
}

RowStatements WorkGroupsSaveSection::DeleteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    RowStatements deletion;
    deletion.errorText = RecordDeleteErrorText(id, kRecord);
    deletion.goneText = RecordGoneText(id, kRecord);
    // A new row that was marked is simply not inserted; a group may have no rules.
    if (id != 0) {
        // The group delete goes first and alone carries the row guard by id.
        deletion.statements.push_back(
            SaveStatement::Audited(BuildWorkGroupDelete(id)).OnExistingRecord(BuildRowGuardById(kTable, id)));
        deletion.statements.push_back(SaveStatement::Audited(BuildWorkGroupRulesDelete(id)));
    }
    return deletion;
}

RowStatements WorkGroupsSaveSection::WriteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    RowStatements writing;
    // Id 0 inserts and lets the database give the new id. Any other id updates that group under
    // the row guard, with a gone text beside the update error text.
    if (id == 0) {
        writing.errorText = RecordInsertErrorText(kRecord);
        writing.statements.push_back(SaveStatement::Audited(BuildWorkGroupInsert(ValuesOf(row))));
    } else {
        writing.errorText = RecordUpdateErrorText(id, kRecord);
        writing.goneText = RecordGoneText(id, kRecord);
        writing.statements.push_back(SaveStatement::Audited(BuildWorkGroupUpdate(ValuesOf(row), id))
                                         .OnExistingRecord(BuildRowGuardById(kTable, id)));
    }
    return writing;
}

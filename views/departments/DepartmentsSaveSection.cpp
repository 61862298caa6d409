/*
 * Turns the departments view's pending rows into statements, keyed by the id cell, where 0 marks a
 * row not yet in the table. Before a deletion, the reference check finds a user still in the
 * department and carries the question for the operator. A new row is inserted unguarded, while an
 * update and a deletion are sent with the guard on the department's row. An update is followed by
 * the statement that realigns its workers' worktime days.
 */
#include "views/departments/DepartmentsSaveSection.h"

#include "views/departments/DepartmentsStatements.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"

namespace {

constexpr const char* kRecord = "állománycsoport";
constexpr const char* kTable = "departments";

// ReadRecordId of the id cell; 0 for a row typed in but not yet inserted.
std::uint32_t IdOf(const ListRow& row) {
    return ReadRecordId(row.Text(DEPARTMENTS_COL_ID));
}

} // namespace

std::optional<ReferenceCheck> DepartmentsSaveSection::DeletionCheck(const ListRow& row) const {
    const std::uint32_t id = IdOf(row);
    // A row not yet inserted has no users to look for.
    if (id == 0)
        return std::nullopt;
    return ReferenceCheck{BuildDepartmentReferenceCheck(id),
                          RecordInUseQuestion(id, kRecord, row.Text(DEPARTMENTS_COL_NAME))};
}

RowStatements DepartmentsSaveSection::DeleteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    RowStatements deletion;
    deletion.errorText = RecordDeleteErrorText(id, kRecord);
    deletion.goneText = RecordGoneText(id, kRecord);
    // A new row that was marked is simply not inserted.
    if (id != 0)
        deletion.statements.push_back(SaveStatement::Audited(BuildDepartmentDelete(id))
                                          .OnExistingRecord(BuildRowGuardById(kTable, id)));
    return deletion;
}

RowStatements DepartmentsSaveSection::WriteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    const std::string name = row.Text(DEPARTMENTS_COL_NAME);
    const std::uint32_t mustValidate = ReadYesNo(row.Text(DEPARTMENTS_COL_MUST_VALIDATE));
    RowStatements writing;
    if (id == 0) {
        writing.errorText = RecordInsertErrorText(kRecord);
        writing.statements.push_back(SaveStatement::Audited(BuildDepartmentInsert(name, mustValidate)));
        return writing;
    }
    writing.errorText = RecordUpdateErrorText(id, kRecord);
    writing.goneText = RecordGoneText(id, kRecord);
    // The validations follow the department's own row; a department may have none to realign.
    writing.statements.push_back(SaveStatement::Audited(BuildDepartmentUpdate(name, mustValidate, id))
                                     .OnExistingRecord(BuildRowGuardById(kTable, id)));
    // Takes the same yes/no value the update wrote, so the days follow the setting just saved.
    writing.statements.push_back(SaveStatement::Audited(BuildDepartmentWorktimeValidation(mustValidate, id)));
    return writing;
}

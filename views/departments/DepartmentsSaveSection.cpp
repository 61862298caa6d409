#include "views/departments/DepartmentsSaveSection.h"

#include "views/departments/DepartmentsStatements.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"

namespace {

std::uint32_t IdOf(const ListRow& row) {
    return ReadRecordId(row.Text(DEPARTMENTS_COL_ID));
}

} // namespace

std::optional<ReferenceCheck> DepartmentsSaveSection::DeletionCheck(const ListRow& row) const {
    const std::uint32_t id = IdOf(row);
    if (id == 0)
        return std::nullopt;
    return ReferenceCheck{
        BuildDepartmentReferenceCheck(id),
        "A(z) " + IdText(id) + " azonosítójú állománycsoport (" + row.Text(DEPARTMENTS_COL_NAME) +
            ") nem törölhető,\nmert a teljes adatbázis máshol is hivatkozik rá!\n\nFolytatja az "
            "adatok mentését ennek a tételnek a törlése nélkül?"};
}

RowStatements DepartmentsSaveSection::DeleteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    RowStatements deletion;
    deletion.errorText =
        "Hiba történt a(z) " + IdText(id) + " azonosítójú állománycsoport törlése közben (QUERY)!";
    // A new row that was marked is simply not inserted.
    if (id != 0)
        deletion.statements.push_back(SaveStatement::Audited(BuildDepartmentDelete(id)));
    return deletion;
}

RowStatements DepartmentsSaveSection::WriteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    const std::string name = row.Text(DEPARTMENTS_COL_NAME);
    const std::uint32_t mustValidate = ReadYesNo(row.Text(DEPARTMENTS_COL_MUST_VALIDATE));
    RowStatements writing;
    if (id == 0) {
        writing.errorText = "Hiba történt egy új állománycsoport hozzáadása közben (QUERY)!";
        writing.statements.push_back(SaveStatement::Audited(BuildDepartmentInsert(name, mustValidate)));
        return writing;
    }
    writing.errorText =
        "Hiba történt a(z) " + IdText(id) + " azonosítójú állománycsoport módosítása közben (QUERY)!";
    writing.statements.push_back(SaveStatement::Audited(BuildDepartmentUpdate(name, mustValidate, id)));
    writing.statements.push_back(SaveStatement::Audited(BuildDepartmentWorktimeValidation(mustValidate, id)));
    return writing;
}

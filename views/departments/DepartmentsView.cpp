/*
 * Defines the departments list: id, name and the yes/no validation flag, a select narrowed by the
 * frame's filter text, and editors for the name and the flag. Saves go to DepartmentsSaveSection.
 */
#include "views/departments/DepartmentsView.h"

#include "common/OperatorSession.h"
#include "views/departments/DepartmentsSaveSection.h"
#include "views/departments/DepartmentsStatements.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

namespace {

constexpr int kNameLength = 64;

} // namespace

DepartmentsView::DepartmentsView() : ViewDefinition(kViewDepartments) {}

std::vector<ViewColumn> DepartmentsView::Columns() const {
    return {ViewColumn::Keyed(DEPARTMENTS_COL_ID, "report_8_identifier", 70),
            ViewColumn::Keyed(DEPARTMENTS_COL_NAME, "report_8_name", 200),
            ViewColumn::Keyed(DEPARTMENTS_COL_MUST_VALIDATE, "report_8_mustValidate", 150)};
}

std::string DepartmentsView::SelectStatement(const ViewFill& fill) const {
    return BuildDepartmentsSelect(fill.filterSql);
}

void DepartmentsView::MapRow(const ResultRow& fields, MappedRow& row) const {
    row.Set(DEPARTMENTS_COL_ID, IdText(fields.Unsigned(0)));
    row.Set(DEPARTMENTS_COL_NAME, fields.Text(1));
    // Shows the flag as the yes/no text that the Choice editor offers and that ReadYesNo turns
    // back into a number on save.
    row.Set(DEPARTMENTS_COL_MUST_VALIDATE, YesNoText(fields.Unsigned(2)));
}

std::vector<ColumnEditor> DepartmentsView::Editors() const {
    // One editor per column in Columns order: the id is never edited and the name is capped at 64
    // characters.
    return {ColumnEditor::None(), ColumnEditor::Text(kNameLength, false, false),
            ColumnEditor::Choice({g_yesNoChoices.begin(), g_yesNoChoices.end()})};
}

std::unique_ptr<SaveSection> DepartmentsView::MakeSaveSection() const {
    return std::make_unique<DepartmentsSaveSection>();
}

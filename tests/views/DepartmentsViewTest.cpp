/*
 * Checks the departments view and its save section: rows show a zero-padded id, the name and the
 * must-validate choice, and RunSaveCase drives changed, new and marked rows to statements. An
 * update of an existing department also sends a worktime validation statement in the same
 * transaction, and reference checks decide which marked departments may go.
 */
#include "views/departments/DepartmentsView.h"

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/departments/DepartmentsSaveSection.h"
#include "views/departments/DepartmentsStatements.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;

// The must-validate cell is a yes/no choice text whose bracketed digit is the value written.
TestRow Department(std::uint32_t flags, const std::string& id, const std::string& name,
                   const std::string& yesNo) {
    return {flags,
            {{DEPARTMENTS_COL_ID, id}, {DEPARTMENTS_COL_NAME, name}, {DEPARTMENTS_COL_MUST_VALIDATE, yesNo}}};
}

std::string Audit(const std::string& statement) {
    return "audit: " + statement;
}

TEST(DepartmentsView, RowsShowIdNameAndValidation) {
    // Sets the choice texts the view shows for the must-validate value; the English ones are set
    // back at the end.
    g_yesNoChoices = {"[0] Nem", "[1] Igen"};
    const DepartmentsView view;
    // The id 4294967295, the largest 32-bit value, already has ten digits; a stored 3, like 1,
    // shows the yes choice.
    const std::pair<ResultRow, std::vector<std::pair<int, std::string>>> cases[] = {
        {ResultRow({"7", "Gyártás", "1"}),
         {{DEPARTMENTS_COL_ID, "0000000007"},
          {DEPARTMENTS_COL_NAME, "Gyártás"},
          {DEPARTMENTS_COL_MUST_VALIDATE, "[1] Igen"}}},
        {ResultRow({"4294967295", "", "0"}),
         {{DEPARTMENTS_COL_ID, "4294967295"},
          {DEPARTMENTS_COL_NAME, ""},
          {DEPARTMENTS_COL_MUST_VALIDATE, "[0] Nem"}}},
        {ResultRow({"12", "Raktár", "3"}),
         {{DEPARTMENTS_COL_ID, "0000000012"},
          {DEPARTMENTS_COL_NAME, "Raktár"},
          {DEPARTMENTS_COL_MUST_VALIDATE, "[1] Igen"}}},
    };
    for (const auto& [fields, cells] : cases) {
        MappedRow row;
        view.MapRow(fields, row);
        EXPECT_EQ(row.cells, cells);
        // Mapped rows start with no flags.
        EXPECT_EQ(row.flags, 0u);
    }
    EXPECT_EQ(view.Columns().size(), view.Editors().size());
    g_yesNoChoices = {"[0] No", "[1] Yes"};
}

TEST(DepartmentsView, SavingDepartments) {
    g_languageTable.Clear();
    g_languageTable.Add("message_saveChanges", "Changed: %u, marked: %u");
    // The worktime statement takes the same validation value and id as the update it follows.
    const std::string update = BuildDepartmentUpdate("Gyártás 2", 1, 7);
    const std::string validate = BuildDepartmentWorktimeValidation(1, 7);
    const std::string renamed = BuildDepartmentUpdate("Raktár", 0, 12);
    const std::string unvalidate = BuildDepartmentWorktimeValidation(0, 12);
    const std::string insert = BuildDepartmentInsert("Új 'részleg'", 0);
    // Asked when the reference check for department 9 returns a row; Yes skips that deletion and
    // goes on.
    const std::string question =
        "yes/no: A(z) 0000000009 azonosítójú állománycsoport (Iroda) nem törölhető,\nmert a teljes adatbázis "
        "máshol "
        "is hivatkozik rá!\n\nFolytatja az adatok mentését ennek a tételnek a törlése nélkül?";
    // In the first case each update is followed by its worktime statement, both audited, inside
    // one transaction, while the insert sends none. In the second case the check for department 9
    // answers a row, so it is kept and ends with no flags, and department 10 is deleted. When the
    // worktime statement fails, the whole transaction rolls back, undoing the update already sent.
    // A failed insert's error names no id.
    const SaveCase cases[] = {
        {.name =
             "an update brings the workers' worktime days in line; a new department sends no such statement",
         .rows = {Department(kChanged, "0000000007", "Gyártás 2", "[1] Yes"),
                  Department(kChanged, "0000000012", "Raktár", "[0] No"),
                  Department(kChanged, "", "Új 'részleg'", "[0] No")},
         .answers = {kYes},
         .statements = {kBegin, BuildRowGuardById("departments", 7), update, Audit(update), validate,
                        Audit(validate), kCommit, kBegin, BuildRowGuardById("departments", 12), renamed,
                        Audit(renamed), unvalidate, Audit(unvalidate), kCommit, kBegin, insert, Audit(insert),
                        kCommit},
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: Changed: 3, marked: 0"}},
        {.name = "a department a user belongs to is kept",
         .rows = {Department(kMarked, "0000000009", "Iroda", "[0] No"),
                  Department(kMarked, "0000000010", "Üres", "[0] No")},
         .answers = {kYes, kYes},
         .reads = {{BuildDepartmentReferenceCheck(9), {{"user"}}}},
         .statements = {BuildDepartmentReferenceCheck(9), BuildDepartmentReferenceCheck(10), kBegin,
                        BuildRowGuardById("departments", 10), BuildDepartmentDelete(10),
                        Audit(BuildDepartmentDelete(10)), kCommit},
         .flags = {0, kMarked},
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: Changed: 0, marked: 2", question}},
        {.name = "a failed worktime statement undoes the department's update too",
         .rows = {Department(kChanged, "0000000007", "Gyártás 2", "[1] Yes")},
         .answers = {kYes},
         .failing = {"UPDATE worktimelist"},
         .result = false,
         .statements = {kBegin, BuildRowGuardById("departments", 7), update, Audit(update), validate,
                        kRollback},
         .messages =
             {"error: Hiba történt a(z) 0000000007 azonosítójú állománycsoport módosítása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
        {.name = "a failed insert names no id",
         .rows = {Department(kChanged, "", "Új", "[1] Yes")},
         .answers = {kYes},
         .failing = {"INSERT INTO `departments`"},
         .result = false,
         .statements = {kBegin, BuildDepartmentInsert("Új", 1), kRollback},
         .messages = {"error: Hiba történt egy új állománycsoport hozzáadása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
    };
    // A new section is made for every case.
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, [] { return std::make_unique<DepartmentsSaveSection>(); });
    // Clears the message entry added above.
    g_languageTable.Clear();
}

} // namespace

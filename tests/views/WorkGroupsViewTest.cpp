/*
 * Checks the work-group view at three levels: how a result row of the workgroups table becomes
 * cell texts, what insert and update text is built from a WorkGroupValues, and what the save
 * section sends for a list of flagged rows. The save cases go through RunSaveCase, which feeds in
 * the rows, prompt answers, faked reads and failing statement prefixes. It then compares the
 * statements sent, the row flags left and every message and question shown. In the cases shown,
 * marked rows are checked for references and deleted before changed rows are written.
 */
#include "views/workgroups/WorkGroupsView.h"

#include "common/CLanguageTable.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"
#include "views/workgroups/WorkGroupsSaveSection.h"
#include "views/workgroups/WorkGroupsStatements.h"

#include <gtest/gtest.h>

namespace {

// Flag bits as the list keeps them. A row with kChanged counts as changed in the save question,
// and a row with kMarked counts as marked, so a row with both counts in both numbers.
constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;

// Each written statement is expected to be followed by this echo of itself, as the statement lists
// below show.
std::string Audit(const std::string& statement) {
    return "audit: " + statement;
}

// One list row in the view's column order. The switch columns carry fixed "[n] Yes/No" texts and
// the transfer hours are 8 and 40, so only the flags, id, name and shift group vary. A row with an
// empty id is one the save inserts rather than updates.
TestRow Group(std::uint32_t flags, const std::string& id, const std::string& name,
              const std::string& shiftGroup) {
    return {flags,
            {{WORKGROUPS_COL_ID, id},
             {WORKGROUPS_COL_NAME, name},
             {WORKGROUPS_COL_ENABLE_NIGHT_SHIFT, "[1] Yes"},
             {WORKGROUPS_COL_ENABLE_TIME_WAGES, "[0] No"},
             {WORKGROUPS_COL_MINUTE_BASED_BALANCE, "[1] Yes"},
             {WORKGROUPS_COL_SHIFT_GROUP_ID, shiftGroup},
             {WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MIN, "8"},
             {WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MAX, "40"}}};
}

TEST(WorkGroupsView, RowsShowSwitchesAndNoShiftGroupAsAnEmptyCell) {
    const WorkGroupsView view;
    // MapRow pads the id to ten digits ("3" gives "0000000003") and shows any nonzero switch as
    // "[1] Yes", as the "2" in the first row shows; empty hour fields stay empty.
    const std::pair<ResultRow, std::vector<std::string>> cases[] = {
        {ResultRow({"3", "Éjszakás", "1", "0", "2", "0", "8", "40"}),
         {"0000000003", "Éjszakás", "[1] Yes", "[0] No", "[1] Yes", "", "8", "40"}},
        {ResultRow({"4", "Váltott", "0", "1", "0", "7", "0", "0"}),
         {"0000000004", "Váltott", "[0] No", "[1] Yes", "[0] No", "7", "0", "0"}},
        // Only the text "0" means no shift group.
        {ResultRow({"5", "Más", "0", "0", "0", "00", "", ""}),
         {"0000000005", "Más", "[0] No", "[0] No", "[0] No", "00", "", ""}},
    };
    for (const auto& [fields, texts] : cases) {
        MappedRow row;
        view.MapRow(fields, row);
        std::vector<std::string> cells;
        // Cells are read in their stored order, so the comparison also checks the column order.
        for (const auto& [columnId, text] : row.cells)
            cells.push_back(text);
        EXPECT_EQ(cells, texts);
        EXPECT_EQ(row.cells.front().first, WORKGROUPS_COL_ID);
        EXPECT_EQ(row.cells[5].first, WORKGROUPS_COL_SHIFT_GROUP_ID);
    }
    // Every column must have its own editor entry, one for one.
    EXPECT_EQ(view.Columns().size(), view.Editors().size());
}

TEST(WorkGroupsView, SwitchesAreNumbersAndTheOtherValuesTexts) {
    // The three switches are ints, yet they are written quoted like the texts. Each apostrophe in
    // the name gains a backslash, and the empty shift group is written as ''.
    WorkGroupValues values{"Nappalos 'A'", 1, 0, 1, "", "8", "40"};
    EXPECT_EQ(
        BuildWorkGroupInsert(values),
        "INSERT INTO `workgroups` (`name`, `enableNightShift`, `enableTimeWages`, `minuteBasedBalance`, "
        "`shiftGroupId`, `monthlyBalanceTransferHoursMin`, `monthlyBalanceTransferHoursMax`) VALUES "
        "('Nappalos \\'A\\'', '1', '0', '1', '', '8', '40')");
    EXPECT_EQ(
        BuildWorkGroupUpdate(values, 3),
        "UPDATE `workgroups` SET `name`='Nappalos \\'A\\'', `enableNightShift`='1', `enableTimeWages`='0', "
        "`minuteBasedBalance`='1', `shiftGroupId`='', `monthlyBalanceTransferHoursMin`='8', "
        "`monthlyBalanceTransferHoursMax`='40' WHERE `id`='3'");
}

TEST(WorkGroupsView, SavingWorkGroups) {
    // The save question is built from this format, so the expected questions carry readable
    // counts. Clearing the table again at the end leaves no entry for later tests.
    g_languageTable.Clear();
    g_languageTable.Add("message_saveChanges", "Changed: %u, marked: %u");
    const std::string update = BuildWorkGroupUpdate({"Nappalos", 1, 0, 1, "", "8", "40"}, 3);
    const std::string insert = BuildWorkGroupInsert({"Új", 1, 0, 1, "2", "8", "40"});
    const std::string deleteGroup = BuildWorkGroupDelete(4);
    const std::string deleteRules = BuildWorkGroupRulesDelete(4);
    // The guard each transaction sends right after BEGIN for the existing row it changes; the
    // insert, having no id, gets none.
    const std::string guard3 = BuildRowGuardById("workgroups", 3);
    const std::string guard4 = BuildRowGuardById("workgroups", 4);
    // Asked when the reference check for group 3 returns a row; answering yes keeps that group and
    // goes on saving.
    const std::string inUse =
        "yes/no: A(z) 0000000003 azonosítójú munkacsoport (Nappalos) nem törölhető,\nmert a "
        "teljes adatbázis máshol is hivatkozik rá!\n\nFolytatja az adatok mentését ennek a "
        "tételnek a törlése nélkül?";
    // First case: the check for group 3 returns a row, so that question is asked and answered yes.
    // Only group 4 is then deleted, with its rules, in one transaction, and the insert follows in
    // its own. Second case: the failing rules deletion rolls back the group deletion sent before
    // it. Third case: a new row that is also marked sends nothing, yet it counts in both numbers.
    // Fourth case: the failed update ends the save before the insert is sent.
    const SaveCase cases[] = {
        {.name = "an unused group goes with its schedule, together; a used one is kept and the rest goes on",
         .rows = {Group(kMarked, "0000000003", "Nappalos", ""), Group(kMarked, "0000000004", "Régi", ""),
                  Group(kChanged, "", "Új", "2")},
         .answers = {kYes, kYes},
         .reads = {{BuildWorkGroupReferenceCheck(3), {{"1", "user"}}}},
         .statements = {BuildWorkGroupReferenceCheck(3), BuildWorkGroupReferenceCheck(4), kBegin, guard4,
                        deleteGroup, Audit(deleteGroup), deleteRules, Audit(deleteRules), kCommit, kBegin,
                        insert, Audit(insert), kCommit},
         .flags = {0, kMarked, kChanged},
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 2", inUse}},
        {.name = "a failed schedule deletion keeps the group",
         .rows = {Group(kMarked, "0000000004", "Régi", "")},
         .answers = {kYes},
         .failing = {"DELETE FROM `workgrouprules`"},
         .result = false,
         .statements = {BuildWorkGroupReferenceCheck(4), kBegin, guard4, deleteGroup, Audit(deleteGroup),
                        deleteRules, kRollback},
         .messages = {"error: Hiba történt a(z) 0000000004 azonosítójú munkacsoport törlése közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 0, marked: 1"}},
        {.name = "an empty shift group is written as an empty text; a new row also marked is left alone",
         .rows = {Group(kChanged, "0000000003", "Nappalos", ""),
                  Group(kChanged | kMarked, "", "Eldobott", "")},
         .answers = {kYes},
         .statements = {kBegin, guard3, update, Audit(update), kCommit},
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: Changed: 2, marked: 1"}},
        {.name = "failed update and insert",
         .rows = {Group(kChanged, "0000000003", "Nappalos", ""), Group(kChanged, "", "Új", "2")},
         .answers = {kYes},
         .failing = {"UPDATE `workgroups`"},
         .result = false,
         .statements = {kBegin, guard3, update, kRollback},
         .messages =
             {"error: Hiba történt a(z) 0000000003 azonosítójú munkacsoport módosítása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 2, marked: 0"}},
        {.name = "a failed insert names no id",
         .rows = {Group(kChanged, "", "Új", "2")},
         .answers = {kYes},
         .failing = {"INSERT INTO `workgroups`"},
         .result = false,
         .statements = {kBegin, insert, kRollback},
         .messages = {"error: Hiba történt egy új munkacsoport hozzáadása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
    };
    // The factory gives each case a fresh save section, so no state carries over between cases.
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, [] { return std::make_unique<WorkGroupsSaveSection>(); });
    g_languageTable.Clear();
}

} // namespace

/*
 * Checks the door groups view and its save section: how the weekday mask is read and shown as
 * seven digits, how rows are mapped using the door, area and group lists that Prepare loads, and
 * how the select and the save statements are built. The save section comes from the prepared view
 * itself. After all rows, the successful save sends one pair of door-action refresh statements
 * with a single audit entry.
 */
#include "views/doorgroups/DoorGroupsView.h"

#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "common/SqlText.h"
#include "tests/views/support/RecordingMessages.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/doorgroups/DoorGroupsSaveSection.h"
#include "views/doorgroups/DoorGroupsStatements.h"
#include "views/doors/DoorsStatements.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;
// Unlike the exit door, this one has a nonzero last part.
const std::uint32_t kReader = PackDoorId(4, 0, 1, 0x2AA);
const std::uint32_t kExit = PackDoorId(9, 1, 2, 0);

std::string Audit(const std::string& statement) {
    return "audit: " + statement;
}

TEST(DoorGroupsView, WeekdayTextAndMask) {
    // Bit 0 is the first character, so 5 (bits 0 and 2) shows "1010000" and 64 (bit 6) shows
    // "0000001".
    const std::pair<std::uint32_t, std::string> shown[] = {
        {5, "1010000"}, {0, "0000000"}, {127, "1111111"}, {64, "0000001"}};
    for (const auto& [mask, text] : shown)
        EXPECT_EQ(WeekdayText(mask), text) << mask;
    // Reading goes the other way: an empty text and "abcdefg" both give 127, all seven days, while
    // a short text like "01" sets only the bits its characters name, here bit 1 for 2.
    const std::pair<std::string, std::uint32_t> read[] = {{"0000001", 64}, {"", 127},      {"abcdefg", 127},
                                                          {"1010000", 5},  {"0000000", 0}, {"01", 2}};
    for (const auto& [text, mask] : read)
        EXPECT_EQ(ReadWeekdays(text), mask) << text;
}

// A loaded group, as the view shows it with lists from a server holding these doors.
struct LoadedGroups {
    DoorGroupsView view;
    std::vector<TestRow> rows;

    // Prepare reads the door, area and group lists through this session; the areas are answered by
    // their FROM text, with rows of id, name, firm id and firm name.
    LoadedGroups() {
        FakeSqlSession lists;
        lists.Open();
        lists.AnswerRows(BuildDoorGroupsDoorList(),
                         {{std::to_string(kReader), "Vész"}, {std::to_string(kExit), "Kijárat"}});
        lists.AnswerRows("FROM `areas`", {{"6", "Parkoló", "2", "Cég"}, {"7", "Udvar", "0", "x"}});
        lists.AnswerRows(BuildDoorGroupsGroupList(), {{"3", "Vendég"}});
        RecordingMessages messages;
        ViewFill fill{lists, messages, {}, {}};
        view.Prepare(fill);
    }
    // Maps the fields as the view would on loading, keeps the cells and the mapped tag in a stored
    // row, and returns that row by reference.
    TestRow& Load(std::uint32_t flags, std::vector<std::string> fields) {
        MappedRow mapped;
        view.MapRow(ResultRow(std::move(fields)), mapped);
        TestRow row{flags, {}, mapped.tag};
        for (const auto& [columnId, text] : mapped.cells)
            row.cells[columnId] = text;
        rows.push_back(row);
        return rows.back();
    }
};

// Field order follows the written values, with the id first; the empty end time at index 14 and
// the final "1" differ from Written.
std::vector<std::string> GroupFields(const std::string& id) {
    return {id,
            "Vendég",
            std::to_string(kReader),
            "1",
            std::to_string(kExit),
            "3",
            "1000",
            "500",
            "1",
            "200",
            "2",
            "8",
            "1",
            "08:00:00",
            "",
            "5",
            "30",
            "4",
            "6",
            "15",
            "1"};
}

// What saving the loaded group writes: the empty end time becomes "23:59:59", and the field after
// the last value is not written.
DoorGroupValues Written() {
    return {"Vendég", kReader, 1,          kExit,      3, 1000, 500, 1, 200, 2,
            8,        1,       "08:00:00", "23:59:59", 5, 30,   4,   6, 15};
}

TEST(DoorGroupsView, RowsShowTheirReadersAreaAndWeekdays) {
    g_languageTable.Clear();
    LoadedGroups loaded;
    const TestRow& row = loaded.Load(0, GroupFields("3"));
    // Field 3, "1", shows "NO"; group 3 and area 6 take their names from the prepared lists, and
    // the area cell adds the firm that the area list gives it.
    const std::map<int, std::string> expected = {
        {DOORGROUPS_COL_ID, "0000000003"},
        {DOORGROUPS_COL_EMERGENCY_CONTROL_DOOR, "[0001/004/00] Vész"},
        {DOORGROUPS_COL_EMERGENCY_INPUT, "NO"},
        {DOORGROUPS_COL_GUEST_LEAVING_READER, "[0002/009/01] Kijárat"},
        {DOORGROUPS_COL_GUEST_LEAVING_READERS_GROUP, "[0000000003] Vendég"},
        {DOORGROUPS_COL_GUEST_SELECTABLE_ON_DAYS, "1010000"},
        {DOORGROUPS_COL_GUEST_PREFERENCES, "..."},
        {DOORGROUPS_COL_PARKING_AREA, "[0000000006] Parkoló / [0000000002] Cég"},
    };
    for (const auto& [columnId, text] : expected)
        EXPECT_EQ(row.cells.at(columnId), text) << GetListColumnIdName(columnId);
    // There is one editor entry per column, and the last one has no editor kind.
    EXPECT_EQ(row.cells.size(), 22u);
    EXPECT_EQ(loaded.view.Columns().size(), loaded.view.Editors().size());
    EXPECT_EQ(loaded.view.Editors().back().kind, EDITOR_NONE);
    FakeSqlSession none;
    RecordingMessages messages;
    ViewFill guestsOnly{none, messages, {}, {}};
    // The guest filter is added only with both Shift and Ctrl held; Shift alone gives no WHERE.
    guestsOnly.bar.shiftHeld = guestsOnly.bar.ctrlHeld = true;
    EXPECT_NE(loaded.view.SelectStatement(guestsOnly).find("WHERE dg.guestSelectableOnDays<>0"),
              std::string::npos);
    guestsOnly.bar.ctrlHeld = false;
    EXPECT_EQ(loaded.view.SelectStatement(guestsOnly).find("WHERE"), std::string::npos);
}

TEST(DoorGroupsView, SavingDoorGroups) {
    g_languageTable.Clear();
    LoadedGroups loaded;
    loaded.Load(kChanged, GroupFields("3"));
    loaded.Load(kMarked, GroupFields("4"));
    // A new row with only a name cell and tag 0.
    TestRow fresh{kChanged, {{DOORGROUPS_COL_NAME, "Új"}}, 0};
    const std::string update = BuildDoorGroupUpdate(Written(), 3);
    // Written for that row: defaults apart from the name, 1 for ncno, the end time "23:59:59", and
    // all seven days (127), as for an empty weekday text.
    DoorGroupValues freshValues;
    freshValues.name = "Új";
    freshValues.ncno = 1;
    freshValues.guestSelectableTo = "23:59:59";
    freshValues.guestSelectableOnDays = 127;
    const std::string insert = BuildDoorGroupInsert(freshValues);
    const std::string deleteGroup = BuildDoorGroupDelete(4);
    // Deleting a group also deletes its rules and its guest rules in the same transaction.
    const std::string deleteRules = BuildDoorGroupRulesDelete(4);
    const std::string deleteGuestRules = BuildDoorGroupGuestRulesDelete(4);
    const std::string guard3 = BuildRowGuardById("doorgroups", 3);
    const std::string guard4 = BuildRowGuardById("doorgroups", 4);
    // Sent once after all rows, with one audit entry covering both statements.
    const std::vector<std::string> refresh = {BuildEmergencyActionRefresh(), BuildAutoOpenActionRefresh(),
                                              Audit(DoorActionsRefreshAuditText())};
    const auto then = [](std::vector<std::string> first, const std::vector<std::string>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    // The first case is the whole save. In each failing case the transaction rolls back and the
    // statements end there, so no refresh is sent; a failed rules deletion also undoes the group's
    // deletion. The question is the bare key because the table was cleared.
    const SaveCase cases[] = {
        {.name =
             "update, three-statement deletion in one transaction, insert of a name only; then one refresh",
         .rows = {loaded.rows[0], loaded.rows[1], fresh},
         .answers = {kYes},
         .statements = then({kBegin, guard3, update, Audit(update), kCommit, kBegin, guard4, deleteGroup,
                             Audit(deleteGroup), deleteRules, Audit(deleteRules), deleteGuestRules,
                             Audit(deleteGuestRules), kCommit, kBegin, insert, Audit(insert), kCommit},
                            refresh),
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: message_saveChanges"}},
        {.name = "a failed rules deletion keeps the group and sends no refresh",
         .rows = {loaded.rows[1]},
         .answers = {kYes},
         .failing = {"DELETE FROM `doorgrouprules`"},
         .result = false,
         .statements = {kBegin, guard4, deleteGroup, Audit(deleteGroup), deleteRules, kRollback},
         .messages = {"error: Hiba történt a(z) 0000000004 azonosítójú ajtócsoport törlése közben (QUERY)!"},
         .questions = {"yes/no/cancel: message_saveChanges"}},
        {.name = "failed update",
         .rows = {loaded.rows[0]},
         .answers = {kYes},
         .failing = {"UPDATE `doorgroups`"},
         .result = false,
         .statements = {kBegin, guard3, update, kRollback},
         .messages =
             {"error: Hiba történt a(z) 0000000003 azonosítójú ajtócsoport módosítása közben (QUERY)!"},
         .questions = {"yes/no/cancel: message_saveChanges"}},
        {.name = "failed insert",
         .rows = {fresh},
         .answers = {kYes},
         .failing = {"INSERT INTO `doorgroups`"},
         .result = false,
         .statements = {kBegin, insert, kRollback},
         .messages = {"error: Hiba történt egy új ajtócsoport hozzáadása közben (QUERY)!"},
         .questions = {"yes/no/cancel: message_saveChanges"}},
    };
    // The maker borrows the loaded view, so each section is made by the prepared view.
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, [&] { return loaded.view.MakeSaveSection(); });
}

} // namespace

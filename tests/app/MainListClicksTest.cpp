// The rules of the main list's double-clicks and row tracking: the row the operator moves to, who may
// open which editor, and what the worktime day editor is given and gives back.
#include "app/mainwindow/MainListClicks.h"

#include "app/mainwindow/AntiPassbackResolution.h"
#include "common/CLanguageTable.h"
#include "common/RightFlags.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <gtest/gtest.h>

namespace {

// A press targets the row under the cursor, or no row when the cursor is below the last row. Up
// and Down move one row from the mark and stop at either end. With no mark (-1), both go to row 0.
// An empty list has no target for any move.
TEST(MainListClicks, TheTargetRowIsWhereTheSelectionIsAboutToGo) {
    struct Case {
        RowMove move;
        int underCursor;
        int mark;
        int count;
        std::optional<int> target;
    };
    const Case cases[] = {
        {RowMove::kPress, 3, 0, 10, 3},
        {RowMove::kPress, -1, 2, 10, std::nullopt}, // below the last row
        {RowMove::kUp, -1, 5, 10, 4},
        {RowMove::kUp, -1, 0, 10, 0}, // Up on the first row stays there
        {RowMove::kUp, -1, -1, 10, 0},
        {RowMove::kDown, -1, 5, 10, 6},
        {RowMove::kDown, -1, 9, 10, 9}, // Down on the last row stays there
        {RowMove::kDown, -1, -1, 10, 0},
        {RowMove::kDown, -1, 0, 0, std::nullopt}, // an empty list
        {RowMove::kPress, 0, 0, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TargetRow(c.move, c.underCursor, c.mark, c.count), c.target)
            << static_cast<int>(c.move) << " " << c.underCursor << " " << c.mark << " " << c.count;
}

// The third argument is the clicked column. Column 0 opens the editor when the users right is
// present, and other columns open it only with the pass-editor flag as well. Without the users
// right in the second argument, nothing opens, even with the pass-editor flag on column 0.
TEST(MainListClicks, TheUserEditorOpensOnTheIdColumnOrAnywhereForAPassEditor) {
    const std::uint32_t users = RightMask::kUsers;
    const std::uint32_t passEditor = RightMask::kPassEditorOnly;
    EXPECT_TRUE(MayOpenUserEditor(0, users, 0));
    EXPECT_FALSE(MayOpenUserEditor(0, users, 1));
    EXPECT_TRUE(MayOpenUserEditor(passEditor, users, 1));
    EXPECT_FALSE(MayOpenUserEditor(passEditor | users, 0, 0)) << "the users edit right is needed";
}

// Departments are checked field by field. The other listed views are only checked to need exactly
// their own view's right mask to edit. The users view has no opening entry at all.
TEST(MainListClicks, EachRecordPanelOpensOnItsViewsIdColumnWithItsEditRight) {
    const RecordPanelOpening* departments = RecordPanelOpeningOf(kViewDepartments);
    ASSERT_NE(departments, nullptr);
    EXPECT_EQ(departments->editRight, RightMask::kDepartments);
    EXPECT_EQ(departments->idColumn, DEPARTMENTS_COL_ID);
    EXPECT_EQ(departments->nameColumn, DEPARTMENTS_COL_NAME);
    EXPECT_STREQ(
        departments->noIdYetText,
        "Az állománycsoport addig nem szerkeszthető, míg nincs azonosítója!\nMentse az adatokat, majd "
        "próbálja újra!");
    for (const int view : {kViewDoorGroups, kViewWorkGroups, kViewTimeZones}) {
        const RecordPanelOpening* opening = RecordPanelOpeningOf(view);
        ASSERT_NE(opening, nullptr) << view;
        EXPECT_EQ(opening->editRight, ViewRightMask(view)) << view;
    }
    EXPECT_EQ(RecordPanelOpeningOf(kViewUsers), nullptr);
}

// A day is editable only when the modifier and worktime rights are both present, the day text is
// "-", and the operator is linked to a nonzero user. Even all rights set cannot edit a day whose
// text is anything else.
TEST(MainListClicks, AWorktimeDayIsEditableOnlyForALinkedModifierOnAnOpenDay) {
    const std::uint32_t modifier = RightMask::kModifier;
    const std::uint32_t worktime = RightMask::kWorktime;
    EXPECT_FALSE(IsWorktimeDayReadOnly(modifier, worktime, "-", 12));
    EXPECT_TRUE(IsWorktimeDayReadOnly(0xFFFFFFFF, 0xFFFFFFFF, "Zárolva", 12)) << "a locked day";
    EXPECT_TRUE(IsWorktimeDayReadOnly(modifier, worktime, "-", 0)) << "an operator linked to no user";
    EXPECT_TRUE(IsWorktimeDayReadOnly(0, worktime, "-", 12));
    EXPECT_TRUE(IsWorktimeDayReadOnly(modifier, 0, "-", 12));

    // The first flag gives the user's id padded to ten digits in brackets before the name (12
    // becomes [0000000012]). The second flag alone gives a "<!!!>" marker, and neither flag gives
    // empty text.
    EXPECT_EQ(ValidatedByText(true, false, 12, "Kiss Anna"), "[0000000012] Kiss Anna");
    EXPECT_EQ(ValidatedByText(false, true, 12, "Kiss Anna"), "<!!!>");
    EXPECT_EQ(ValidatedByText(false, false, 12, "Kiss Anna"), "");
}

// The language text's %s conversions are filled with the user, the third field, the third field
// again, and the second field, in that order. A %s inside the user's text is not expanded a second
// time, and %n and %d stay literal. The table is cleared on both sides so no other test sees this
// entry.
TEST(AntiPassbackResolution, TheQuestionFillsOnlyItsOwnConversionsAndTheStatementsNameTheUser) {
    g_languageTable.Clear();
    g_languageTable.Add("message_handleAntiPassError", "%s: %s? (%s, nem %s) %n%d");
    const AntiPassbackError error{"[0000000042] Kiss %s", "[0000000007] Raktár", "[0000000003] Iroda"};
    EXPECT_EQ(AntiPassbackQuestion(error),
              "[0000000042] Kiss %s: [0000000003] Iroda? ([0000000003] Iroda, nem [0000000007] Raktár) %n%d");
    g_languageTable.Clear();

    // The user id is read from the bracketed digits at the front, so text without brackets gives
    // no id and so no statements for a user.
    EXPECT_EQ(AntiPassbackUserId("[0000000042] Kiss"), 42u);
    EXPECT_EQ(AntiPassbackUserId("Kiss"), std::nullopt);
    // Each decision copies one area column onto the other for that user. The event row uses code
    // 60, and its note joins the escaped operator name and the area.
    EXPECT_EQ(BuildAntiPassbackUserUpdate(AntiPassbackDecision::kInStayArea, 42),
              "UPDATE `users` SET `enteredToArea`=`stayInArea` WHERE `id`='42'");
    EXPECT_EQ(BuildAntiPassbackUserUpdate(AntiPassbackDecision::kInEnteredArea, 42),
              "UPDATE `users` SET `stayInArea`=`enteredToArea` WHERE `id`='42'");
    EXPECT_EQ(BuildAntiPassbackEvent("O'Hara", "[0000000003] Iroda", 42),
              "INSERT INTO `eventlist` (`time`, `event`, `note`, `userId`) VALUES (NOW(), '60', 'O\\'Hara; "
              "[0000000003] Iroda', '42')");
}

} // namespace

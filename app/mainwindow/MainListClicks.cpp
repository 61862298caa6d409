/*
 * Works out, from plain numbers and rights words, what a click or key on the main list leads to:
 * the row about to be selected, whether the user editor or a record panel may open, whether the
 * worktime day editor is read-only, and what the validated-by cell shows. No function keeps state.
 * The only shared data is the constant table of record panel openings, looked up by view number.
 */
#include "app/mainwindow/MainListClicks.h"

#include "common/RightFlags.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/worktime/WorktimeCells.h"

#include <algorithm>
#include <array>

namespace {

// The lookup returns the first entry whose view matches, and a view missing here gets no panel.
// The texts point into string literals, so they stay valid for the whole run.
const std::array<RecordPanelOpening, 4> kRecordPanelOpenings = {{
    {kViewDoorGroups, RightMask::kDoorGroups, DOORGROUPS_COL_ID, DOORGROUPS_COL_NAME,
     "Előbb fejezze be (zárja be) az aktuálisan szerkesztett ajtócsoport szerkesztését!",
     "Az ajtócsoport addig nem szerkeszthető, míg nincs azonosítója!\nMentse az adatokat, majd próbálja "
     "újra!"},
    {kViewWorkGroups, RightMask::kWorkGroups, WORKGROUPS_COL_ID, WORKGROUPS_COL_NAME,
     "Előbb fejezze be (zárja be) az aktuálisan szerkesztett munkacsoport szerkesztését!",
     "A munkacsoport addig nem szerkeszthető, míg nincs azonosítója!\nMentse az adatokat, majd próbálja "
     "újra!"},
    {kViewDepartments, RightMask::kDepartments, DEPARTMENTS_COL_ID, DEPARTMENTS_COL_NAME,
     "Előbb fejezze be (zárja be) az aktuálisan szerkesztett állománycsoport szerkesztését!",
     "Az állománycsoport addig nem szerkeszthető, míg nincs azonosítója!\nMentse az adatokat, majd próbálja "
     "újra!"},
    {kViewTimeZones, RightMask::kTimeZones, TIMEZONES_COL_ID, TIMEZONES_COL_NAME,
     "Előbb fejezze be (zárja be) az aktuálisan szerkesztett időzóna szerkesztését!",
     "Az időzóna addig nem szerkeszthető, míg nincs azonosítója!\nMentse az adatokat, majd próbálja újra!"},
}};

} // namespace

std::optional<int> TargetRow(RowMove move, int rowUnderCursor, int selectionMark, int rowCount) {
    // Every move in an empty list yields nothing. This test must come first, because std::clamp
    // needs its low bound no higher than its high one, and rowCount - 1 would be -1 here.
    if (rowCount <= 0)
        return std::nullopt;
    switch (move) {
    case RowMove::kPress:
        if (rowUnderCursor < 0)
            return std::nullopt;
        return rowUnderCursor;
    case RowMove::kUp:
        // Up from the first row, or with no mark (-1), lands on row 0: a mark of 0 gives max(-1,
        // 0) = 0.
        return std::max(selectionMark - 1, 0);
    case RowMove::kDown:
        // Down from the last row stays there: with 5 rows and mark 4, clamp(5, 0, 4) = 4. With no
        // mark (-1) it goes to row 0.
        return std::clamp(selectionMark + 1, 0, rowCount - 1);
    }
    // Reached only for a value outside the enum's three members.
    return std::nullopt;
}

bool MayOpenUserEditor(std::uint32_t viewRights, std::uint32_t editRights, int column) {
    // Column 0 needs only the users edit right; any other column also needs the pass-editor view
    // right.
    return HasRight(editRights, RightMask::kUsers) &&
           (column == 0 || HasRight(viewRights, RightMask::kPassEditorOnly));
}

const RecordPanelOpening* RecordPanelOpeningOf(int view) {
    const auto opening = std::find_if(kRecordPanelOpenings.begin(), kRecordPanelOpenings.end(),
                                      [view](const RecordPanelOpening& entry) { return entry.view == view; });
    // Points into the static table, so the pointer stays valid; nullptr when the view has no
    // panel.
    return opening != kRecordPanelOpenings.end() ? &*opening : nullptr;
}

bool IsWorktimeDayReadOnly(std::uint32_t viewRights, std::uint32_t editRights, std::string_view lockCell,
                           std::uint32_t operatorUserId) {
    // The day is editable only when all four conditions hold. The lock cell must equal
    // kOpenDayText exactly, so any other text, empty included, makes the day read-only.
    return !(HasRight(viewRights, RightMask::kModifier) && HasRight(editRights, RightMask::kWorktime) &&
             lockCell == kOpenDayText && operatorUserId != 0);
}

std::string ValidatedByText(bool validated, bool withdrawn, std::uint32_t operatorUserId,
                            const std::string& operatorPersonName) {
    // When both flags are set, validated wins over withdrawn.
    if (validated)
        return IdReferenceText(operatorUserId, operatorPersonName);
    return withdrawn ? kValidationWithdrawnText : std::string();
}

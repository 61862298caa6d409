#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The rules of the main list's double-clicks and row tracking, without widgets.

// How the operator moves to a row: a press of the left button on it, or Up or Down.
enum class RowMove { kPress, kUp, kDown };

// The row the operator is about to move to, seen before the list handles the input: for a press the
// row under the cursor (-1 for none); for Up the selection mark's row before it (not above the first),
// for Down the one after it (not below the last). Nothing in an empty list or for a press off the rows.
std::optional<int> TargetRow(RowMove move, int rowUnderCursor, int selectionMark, int rowCount);

// The user editor opens on a double-click on the id column, or on any column for an operator whose
// view rights make him a pass editor; in both cases only with the users edit right.
bool MayOpenUserEditor(std::uint32_t viewRights, std::uint32_t editRights, int column);

// A view whose double-click on a row's id opens a docked record editor panel.
struct RecordPanelOpening {
    int view;
    std::uint32_t editRight;
    int idColumn;
    int nameColumn;
    // Refusals: the panel is still open with another record; the row has no id yet.
    const char* finishFirstText;
    const char* noIdYetText;
};
// The opening of the view's panel; nothing for a view without one.
const RecordPanelOpening* RecordPanelOpeningOf(int view);

// The worktime day editor is read-only unless the operator is a modifier with the worktime edit
// right, is linked to a user, and the day is not locked ("-" in its lock cell).
bool IsWorktimeDayReadOnly(std::uint32_t viewRights, std::uint32_t editRights, std::string_view lockCell,
                           std::uint32_t operatorUserId);
// The validated-by cell after the editor changed the validation: the operator's reference when the
// day is now validated, "<!!!>" when the validation was withdrawn, else empty.
std::string ValidatedByText(bool validated, bool withdrawn, std::uint32_t operatorUserId,
                            const std::string& operatorPersonName);

/*
 * Holds the widget-free rules of in-place editing as pure functions of the list's state. They
 * cover the edit box's rectangle over a cell, where navigation keys move the box, and whether each
 * way of ending commits the text. They also give the cell's mouse cursor and the chunk size for
 * splitting long choice menus.
 */
#include "ui/list/InPlaceEditRules.h"

#include <algorithm>

QRect CellEditRect(const QRect& cell, int column, std::optional<int> nextColumnLeft) {
    int left = cell.left();
    int right = cell.left() + cell.width(); // one past the last pixel, as the rules count
    const int top = cell.top();
    int bottom = cell.top() + cell.height();
    // When the next column starts left of this cell, the cell keeps its own full width.
    if (nextColumnLeft && *nextColumnLeft >= left)
        right = *nextColumnLeft;
    left += column == 0 ? 4 : 6;
    right -= 6;
    bottom -= 1;
    // Example: a cell at left 100, 80 wide and 18 high, in column 2, with the next column at 170.
    // The right edge becomes 170-6 = 164 and the left edge 106, so the box is 58×17. Sizes are
    // clamped to 0 rather than going negative.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

std::optional<CellPosition> NavigationTarget(EditKey key, CellPosition from, int rowCount, int columnCount) {
    CellPosition to = from;
    switch (key) {
    case EditKey::Tab:
        ++to.column;
        break;
    case EditKey::BackTab:
        --to.column;
        break;
    case EditKey::Up:
        --to.row;
        break;
    case EditKey::Down:
        ++to.row;
        break;
    case EditKey::Enter:
    case EditKey::Escape:
        return std::nullopt;
    }
    // One bounds check covers all four moves: Tab past the last column or Up from row 0 gives
    // none, with no wrapping.
    if (to.row < 0 || to.row >= rowCount || to.column < 0 || to.column >= columnCount)
        return std::nullopt;
    return to;
}

bool CommitsOnEnd(EditEnd end, bool maskedPassword) {
    switch (end) {
    case EditEnd::Enter:
        return true;
    case EditEnd::Move:
    case EditEnd::ClickOutside:
    case EditEnd::FocusLost:
        return !maskedPassword;
    case EditEnd::Escape:
        return false;
    }
    // Reached only by a value outside the enum, which does not commit.
    return false;
}

bool KeyMovesEditor(EditKey key, bool maskedPassword) {
    const bool moving =
        key == EditKey::Tab || key == EditKey::BackTab || key == EditKey::Up || key == EditKey::Down;
    return moving && !maskedPassword;
}

CellCursor CursorForCell(const ColumnEditor* editor, bool locked, int selectedRows) {
    if (!editor || locked)
        return CellCursor::Arrow;
    switch (editor->kind) {
    case EDITOR_PASSWORD:
        return CellCursor::IBeam;
    case EDITOR_TEXT_OR_CHOICE:
    case EDITOR_TEXT:
        // With two or more rows selected, text cells show the hand cursor, as choice cells do.
        return selectedRows < 2 ? CellCursor::IBeam : CellCursor::Hand;
    case EDITOR_CHOICE:
        return CellCursor::Hand;
    case EDITOR_NONE:
        break;
    }
    return CellCursor::Arrow;
}

// Example: a 768-px screen gives 768/17 = 45 entries, minus 1 is 44, rounded down to tens gives 40
// per submenu.
int ChoiceMenuChunkSize(int screenHeight) {
    // On a screen too low for ten entries the formula gives 0; one entry per submenu still works.
    return std::max(1, ((screenHeight / 17) - 1) / 10 * 10);
}

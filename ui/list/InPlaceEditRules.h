#pragma once

#include "ui/list/ColumnEditor.h"

#include <optional>

#include <QRect>

// The rules of in-place editing that need no widget.

// The edit box over a cell: the cell's rectangle, cut at the next column's left edge when that
// column starts at or right of this cell's left edge, then inset 6 px left (4 px in column 0), 6 px
// right and 1 px at the bottom. `nextColumnLeft` is empty for the last column.
QRect CellEditRect(const QRect& cell, int column, std::optional<int> nextColumnLeft);

enum class EditKey { Enter, Tab, BackTab, Up, Down, Escape };

struct CellPosition {
    int row;
    int column;
    bool operator==(const CellPosition&) const = default;
};

// Where Tab, Shift+Tab, Up and Down move the editor; none when that would leave the list (the box
// then stays open).
std::optional<CellPosition> NavigationTarget(EditKey key, CellPosition from, int rowCount, int columnCount);

// How an open edit box ends.
enum class EditEnd { Enter, Move, ClickOutside, FocusLost, Escape };

// Whether the box's text is written into the cell. A password typed blind is taken only on Enter:
// a stray click or a lost focus must not store a half-typed password.
bool CommitsOnEnd(EditEnd end, bool maskedPassword);

// Tab, Up and Down do nothing in a password box that is typed blind.
bool KeyMovesEditor(EditKey key, bool maskedPassword);

enum class CellCursor { Arrow, IBeam, Hand };
// The mouse cursor over a cell: an I-beam where typing opens, a hand where a menu opens.
CellCursor CursorForCell(const ColumnEditor* editor, bool locked, int selectedRows);

// The number of entries per submenu of a long choice menu on a screen of the given height: as many
// tens of 17-px entries as fit, at least one.
int ChoiceMenuChunkSize(int screenHeight);

#pragma once

#include "platform/core/Colorref.h"

#include <cstdint>

// The list's colour scheme: one pair per row class, the first colour for rows at even positions
// (0, 2, 4, ...), the second for odd positions.
enum class RowColourClass { Normal, Changed, Marked, ChangedAndMarked, Green, Amber, Red, Dark };

struct ColourPair {
    COLORREF even;
    COLORREF odd;
};

struct CellColours {
    COLORREF background;
    COLORREF text;
};

constexpr COLORREF kListBackground = RGB(208, 216, 224); // client area below the rows
constexpr COLORREF kGreyedText = RGB(128, 128, 128);     // greyed column or locked cell
constexpr COLORREF kEditBoxText = RGB(128, 0, 0);        // text of the in-place edit box

ColourPair ColourPairOf(RowColourClass colourClass);

// Highlights win over the edit state: dark, then red, green and amber, then changed and marked.
RowColourClass RowColourClassOf(std::uint32_t itemData);
// The edit box ignores highlights: only the changed and marked bits pick its pair.
RowColourClass EditColourClassOf(std::uint32_t itemData);

COLORREF PickFromPair(ColourPair pair, int row);
// 15/16 of each channel (integer): odd columns are drawn a shade darker.
COLORREF DarkenForOddColumn(COLORREF colour);

// Background and text colour of one cell. `greyed` is the column's greyed mark in the header,
// `locked` the owner's verdict that the cell may not be edited.
CellColours PickCellColours(std::uint32_t itemData, int row, int column, bool greyed, bool locked);
// Background of the in-place edit box over a cell of the row.
COLORREF EditBoxBackground(std::uint32_t itemData, int row);

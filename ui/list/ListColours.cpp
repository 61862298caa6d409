/*
 * Picks the list's colours from a row's item-data flags. The flags choose a colour class, the
 * class gives an even/odd pair, row parity picks one colour, and odd columns darken it. Text is
 * white on dark and red rows, grey for greyed columns or locked cells, and black otherwise. The
 * edit box looks only at the changed and marked bits.
 */
#include "ui/list/ListColours.h"

#include "ui/list/ListRowFlags.h"

ColourPair ColourPairOf(RowColourClass colourClass) {
    switch (colourClass) {
    case RowColourClass::Normal:
        return {RGB(255, 255, 255), RGB(224, 224, 224)};
    case RowColourClass::Changed:
        return {RGB(208, 208, 255), RGB(176, 176, 224)};
    case RowColourClass::Marked:
        return {RGB(255, 208, 208), RGB(224, 176, 176)};
    case RowColourClass::ChangedAndMarked:
        return {RGB(255, 208, 255), RGB(224, 176, 224)};
    case RowColourClass::Green:
        return {RGB(208, 255, 208), RGB(176, 224, 176)};
    case RowColourClass::Amber:
        return {RGB(255, 224, 144), RGB(224, 192, 112)};
    case RowColourClass::Red:
        return {RGB(255, 0, 0), RGB(224, 0, 0)};
    case RowColourClass::Dark:
        return {RGB(48, 48, 48), RGB(0, 0, 0)};
    }
    // Only a value outside the enum falls through to the normal pair.
    return {RGB(255, 255, 255), RGB(224, 224, 224)};
}

RowColourClass EditColourClassOf(std::uint32_t itemData) {
    const bool changed = (itemData & ROWFLAG_CHANGED) != 0;
    // Either the delete flag or the warning flag counts as marked.
    const bool marked = (itemData & (ROWFLAG_DELETE | ROWFLAG_WARNING)) != 0;
    if (changed && marked)
        return RowColourClass::ChangedAndMarked;
    if (changed)
        return RowColourClass::Changed;
    if (marked)
        return RowColourClass::Marked;
    return RowColourClass::Normal;
}

RowColourClass RowColourClassOf(std::uint32_t itemData) {
    if (itemData & ROWFLAG_DARK)
        return RowColourClass::Dark;
    if (itemData & ROWFLAG_RED)
        return RowColourClass::Red;
    if (itemData & ROWFLAG_GREEN)
        return RowColourClass::Green;
    if (itemData & ROWFLAG_AMBER)
        return RowColourClass::Amber;
    // With no highlight bit, the edit state decides the class. When several highlight bits are
    // set, the first checked wins: red and green together give red.
    return EditColourClassOf(itemData);
}

COLORREF PickFromPair(ColourPair pair, int row) {
    // Rows 0 and 2 take the even colour and row 1 the odd one.
    return (row % 2 == 0) ? pair.even : pair.odd;
}

COLORREF DarkenForOddColumn(COLORREF colour) {
    // Example: 224 becomes 224*15>>4 = 210, so grey (224,224,224) turns into (210,210,210).
    return RGB(GetRValue(colour) * 15 >> 4, GetGValue(colour) * 15 >> 4, GetBValue(colour) * 15 >> 4);
}

CellColours PickCellColours(std::uint32_t itemData, int row, int column, bool greyed, bool locked) {
    const RowColourClass colourClass = RowColourClassOf(itemData);
    COLORREF background = PickFromPair(ColourPairOf(colourClass), row);
    if (column % 2 == 1)
        background = DarkenForOddColumn(background);
    COLORREF text = RGB(0, 0, 0);
    // White text beats greying: a locked cell in a red row stays white.
    if (colourClass == RowColourClass::Dark || colourClass == RowColourClass::Red)
        text = RGB(255, 255, 255);
    else if (greyed || locked)
        text = kGreyedText;
    return {background, text};
}

COLORREF EditBoxBackground(std::uint32_t itemData, int row) {
    // The column is not involved, so the edit box gets no odd-column darkening.
    return PickFromPair(ColourPairOf(EditColourClassOf(itemData)), row);
}

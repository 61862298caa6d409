#pragma once

#include <string>
#include <string_view>

// The A4 label sheet the bonus stickers are printed on, as the operator described and calibrated it.
// The real values describe the sheet; the reference margins are where the printer put the grid drawn
// at the real margins, and so give its scale and shift on this sheet.
struct BonusStickerSheet {
    static constexpr float kPageWidthMm = 210;
    static constexpr float kPageHeightMm = 297;

    float topMargin = 19.5f;
    float bottomMargin = 19.5f;
    float leftMargin = 9.85f;
    float rightMargin = 9.85f;
    float horizontalGap = 2.5f;
    float verticalGap = 0;
    int columns = 4;
    int rows = 12;
    float referenceTopMargin = 19.5f;
    float referenceBottomMargin = 19.5f;
    float referenceLeftMargin = 9.85f;
    float referenceRightMargin = 9.85f;

    // Stickers on one sheet; 0 when either count is 0 or less.
    int Capacity() const;
    bool HasCells() const { return columns > 0 && rows > 0; }
};

// Stickers on a sheet of these counts; 0 when either is 0 or less.
int StickerCapacity(int columns, int rows);

// A sticker's cell on the page, in millimetres from the printable area's corner.
struct StickerCell {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// Cell i (from 0, row by row) as the sheet's real values place it: the reference grid.
StickerCell ReferenceGridCell(const BonusStickerSheet& sheet, int index);
// Cell i stretched and shifted by the calibration, so that a printer that prints too wide or shifted
// still puts the sticker on its label.
StickerCell CalibratedStickerCell(const BonusStickerSheet& sheet, int index);

// The user's stored sheet; a missing value keeps its default. Numbers are read as the C library reads
// them (leading number, 0 when there is none), whatever the desktop's locale.
BonusStickerSheet ReadBonusStickerSheet();
// Millimetres as "%1.3f", counts as "%d". False when the settings could not be written.
bool WriteBonusStickerSheet(const BonusStickerSheet& sheet);

// A millimetre field as typed: a decimal comma counts as a point; a text that is no number gives 0.
float ParseSheetMillimetres(std::string_view typed);
// "%1.3f" in the C locale.
std::string SheetMillimetreText(float millimetres);

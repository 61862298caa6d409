/*
 * Computes sticker cell positions from the stored margins, gaps and counts, and reads and writes
 * those values in the stored settings. The real margins alone give the reference grid. Calibrated
 * cells scale and shift that grid by comparing the measured margins of the printed reference grid
 * with the real ones. This cancels the printer's own offset and scale.
 */
#include "guest/bonus/BonusStickerSheet.h"

#include "common/StoredValues.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <climits>

namespace {

float Ratio(float numerator, float divisor) {
    // When the reference margins fill the page, the reference span is zero and the scale is 1
    // instead of a division by zero.
    return divisor != 0 ? numerator / divisor : 1.0f;
}

struct SheetGeometry {
    float cellWidth;
    float cellHeight;
    float scaleX;
    float scaleY;
};

SheetGeometry Geometry(const BonusStickerSheet& sheet) {
    const float usedWidth = BonusStickerSheet::kPageWidthMm - sheet.leftMargin - sheet.rightMargin;
    const float usedHeight = BonusStickerSheet::kPageHeightMm - sheet.topMargin - sheet.bottomMargin;
    const float referenceWidth =
        BonusStickerSheet::kPageWidthMm - sheet.referenceLeftMargin - sheet.referenceRightMargin;
    const float referenceHeight =
        BonusStickerSheet::kPageHeightMm - sheet.referenceTopMargin - sheet.referenceBottomMargin;
    // Counts below 1 are treated as 1 so the cell size stays defined.
    const int columns = std::max(sheet.columns, 1);
    const int rows = std::max(sheet.rows, 1);
    // Each cell gets an even share of the used span after the gaps between cells. A used width of
    // 190 mm with 3 columns and a 5 mm gap gives (190 - 10) / 3 = 60 mm.
    return {(usedWidth - static_cast<float>(columns - 1) * sheet.horizontalGap) / static_cast<float>(columns),
            (usedHeight - static_cast<float>(rows - 1) * sheet.verticalGap) / static_cast<float>(rows),
            Ratio(usedWidth, referenceWidth), Ratio(usedHeight, referenceHeight)};
}

int ColumnOf(const BonusStickerSheet& sheet, int index) {
    // Cells are numbered row by row: with 3 columns, index 4 is column 1 of row 1. Without
    // columns, every index maps to cell 0.
    return sheet.columns > 0 ? index % sheet.columns : 0;
}

int RowOf(const BonusStickerSheet& sheet, int index) {
    return sheet.columns > 0 ? index / sheet.columns : 0;
}

float ReadMillimetres(const StoredString& value) {
    return static_cast<float>(plat::LeadingDouble(ReadStoredOrDefault(value)));
}

int ReadCount(const StoredString& value) {
    return plat::LeadingInt32(ReadStoredOrDefault(value));
}

} // namespace

int StickerCapacity(int columns, int rows) {
    if (columns <= 0 || rows <= 0)
        return 0;
    // The product is taken in long long and clamped to INT_MAX, so huge stored counts cannot
    // overflow int.
    return static_cast<int>(std::min<long long>(static_cast<long long>(columns) * rows, INT_MAX));
}

int BonusStickerSheet::Capacity() const {
    return StickerCapacity(columns, rows);
}

StickerCell ReferenceGridCell(const BonusStickerSheet& sheet, int index) {
    const SheetGeometry geometry = Geometry(sheet);
    const auto column = static_cast<float>(ColumnOf(sheet, index));
    const auto row = static_cast<float>(RowOf(sheet, index));
    // Each step is one cell plus one gap, starting from the real margins, with no scaling.
    return {sheet.leftMargin + column * (geometry.cellWidth + sheet.horizontalGap),
            sheet.topMargin + row * (geometry.cellHeight + sheet.verticalGap), geometry.cellWidth,
            geometry.cellHeight};
}

StickerCell CalibratedStickerCell(const BonusStickerSheet& sheet, int index) {
    const SheetGeometry geometry = Geometry(sheet);
    const float scaledWidth = geometry.cellWidth * geometry.scaleX;
    const float scaledHeight = geometry.cellHeight * geometry.scaleY;
    // Take real left and right margins of 10 and 10 mm, measured as 12 and 8. The reference width
    // then equals the used width, the scale is 1 and the shift is -2, so column 0 is requested at
    // 8 mm to land at 10.
    const float shiftX = geometry.scaleX * (sheet.leftMargin - sheet.referenceLeftMargin);
    const float shiftY = geometry.scaleY * (sheet.topMargin - sheet.referenceTopMargin);
    const auto column = static_cast<float>(ColumnOf(sheet, index));
    const auto row = static_cast<float>(RowOf(sheet, index));
    // Gaps are scaled like the cells, so each step is the unscaled cell plus gap times the scale.
    return {sheet.leftMargin + shiftX + column * scaledWidth + column * sheet.horizontalGap * geometry.scaleX,
            sheet.topMargin + shiftY + row * scaledHeight + row * sheet.verticalGap * geometry.scaleY,
            scaledWidth, scaledHeight};
}

BonusStickerSheet ReadBonusStickerSheet() {
    BonusStickerSheet sheet;
    // Counts are read as whole numbers through LeadingInt32, and every other field as millimetres.
    sheet.topMargin = ReadMillimetres(stored::kBonusStickerTopMargin);
    sheet.bottomMargin = ReadMillimetres(stored::kBonusStickerBottomMargin);
    sheet.leftMargin = ReadMillimetres(stored::kBonusStickerLeftMargin);
    sheet.rightMargin = ReadMillimetres(stored::kBonusStickerRightMargin);
    sheet.horizontalGap = ReadMillimetres(stored::kBonusStickerHorizontalGap);
    sheet.verticalGap = ReadMillimetres(stored::kBonusStickerVerticalGap);
    sheet.columns = ReadCount(stored::kBonusStickerCols);
    sheet.rows = ReadCount(stored::kBonusStickerRows);
    sheet.referenceTopMargin = ReadMillimetres(stored::kBonusStickerReferenceTopMargin);
    sheet.referenceBottomMargin = ReadMillimetres(stored::kBonusStickerReferenceBottomMargin);
    sheet.referenceLeftMargin = ReadMillimetres(stored::kBonusStickerReferenceLeftMargin);
    sheet.referenceRightMargin = ReadMillimetres(stored::kBonusStickerReferenceRightMargin);
    return sheet;
}

bool WriteBonusStickerSheet(const BonusStickerSheet& sheet) {
    const std::pair<const StoredString&, float> millimetres[] = {
        {stored::kBonusStickerTopMargin, sheet.topMargin},
        {stored::kBonusStickerBottomMargin, sheet.bottomMargin},
        {stored::kBonusStickerLeftMargin, sheet.leftMargin},
        {stored::kBonusStickerRightMargin, sheet.rightMargin},
        {stored::kBonusStickerHorizontalGap, sheet.horizontalGap},
        {stored::kBonusStickerVerticalGap, sheet.verticalGap},
        {stored::kBonusStickerReferenceTopMargin, sheet.referenceTopMargin},
        {stored::kBonusStickerReferenceBottomMargin, sheet.referenceBottomMargin},
        {stored::kBonusStickerReferenceLeftMargin, sheet.referenceLeftMargin},
        {stored::kBonusStickerReferenceRightMargin, sheet.referenceRightMargin},
    };
    bool written = true;
    for (const auto& [value, number] : millimetres)
        written = WriteStored(value, SheetMillimetreText(number)) && written;
    written = WriteStored(stored::kBonusStickerCols, std::to_string(sheet.columns)) && written;
    written = WriteStored(stored::kBonusStickerRows, std::to_string(sheet.rows)) && written;
    return written;
}

float ParseSheetMillimetres(std::string_view typed) {
    std::string text(typed);
    // A decimal comma is turned into a point, so "12,5" is read as 12.5.
    std::replace(text.begin(), text.end(), ',', '.');
    return static_cast<float>(plat::LeadingDouble(text));
}

std::string SheetMillimetreText(float millimetres) {
    // Always three decimals: 12.5 becomes "12.500".
    return plat::FormatFixed(millimetres, 3);
}

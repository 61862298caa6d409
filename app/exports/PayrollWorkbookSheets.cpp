/*
 * Fills the TopSoft and Kulcs-Bér worksheets: a header in row 0, then one day per row. Field i
 * goes to column i, written as text through ExportCellText, so a NULL joined value gives an empty
 * cell.
 */
#include "app/exports/PayrollWorkbookSheets.h"

#include "app/exports/ExportFields.h"
#include "xls/CXlsSheet.h"

#include <array>

namespace {

constexpr std::array<const char*, 13> kTopSoftHeader = {
    "dolgozo",  "ev",     "ho",      "nap",       "ora",     "kod",        "ora tol",
    "perc tol", "ora ig", "perc ig", "munkaszam", "ktghely", "idoadatkod",
};
constexpr std::array<const char*, 7> kKulcsBerHeader = {
    "dolgozo", "datum", "munkarend", "erkezes", "tavozas", "munka", "idoadatkod",
};

template <std::size_t N>
void SetHeader(CXlsSheet& sheet, const std::array<const char*, N>& header) {
    for (std::size_t column = 0; column < N; ++column)
        sheet.SetText(0, static_cast<std::uint32_t>(column), header[column]);
}

bool SetFields(CXlsSheet& sheet, std::uint32_t row, const std::vector<std::string>& fields, std::size_t first,
               std::size_t last) {
    // Writes columns first to last inclusive, and tries each cell even after one fails. The result
    // is false if any cell was refused.
    bool stored = true;
    for (std::size_t column = first; column <= last; ++column)
        stored =
            sheet.SetText(row, static_cast<std::uint32_t>(column), ExportCellText(fields, column)) && stored;
    return stored;
}

} // namespace

void SetTopSoftHeader(CXlsSheet& sheet) {
    SetHeader(sheet, kTopSoftHeader);
}

void SetKulcsBerHeader(CXlsSheet& sheet) {
    SetHeader(sheet, kKulcsBerHeader);
}

bool SetTopSoftDay(CXlsSheet& sheet, std::uint32_t row, const std::vector<std::string>& fields) {
    // Rows at or beyond CXlsSheet::kMaxRows are refused before any cell of that row is written.
    if (row >= CXlsSheet::kMaxRows)
        return false;
    bool stored = SetFields(sheet, row, fields, 0, 5);
    // A negative duty-on minute count, a missing stamp, leaves columns 6 and 7 empty. Field 14
    // does the same for columns 8 and 9.
    if (ExportNumber(fields, 13) >= 0)
        stored = SetFields(sheet, row, fields, 6, 7) && stored;
    if (ExportNumber(fields, 14) >= 0)
        stored = SetFields(sheet, row, fields, 8, 9) && stored;
    return SetFields(sheet, row, fields, 10, 12) && stored;
}

bool SetKulcsBerDay(CXlsSheet& sheet, std::uint32_t row, const std::vector<std::string>& fields) {
    if (row >= CXlsSheet::kMaxRows)
        return false;
    return SetFields(sheet, row, fields, 0, 6);
}

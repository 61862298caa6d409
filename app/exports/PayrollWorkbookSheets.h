#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CXlsSheet;

// The TopSoft and Kulcs-Bér workbooks: one sheet, a header row, then one row per worktime day.
// Every cell is a text cell holding a field as the server returned it; a missing joined value (SQL
// NULL) gives an empty text.

inline constexpr const char* kTopSoftFileName = "KorvantaTopSoftExport.xls";
inline constexpr const char* kKulcsBerFileName = "KorvantaKulcsBerExport.xls";

// Row 0 of each workbook.
void SetTopSoftHeader(CXlsSheet& sheet);
void SetKulcsBerHeader(CXlsSheet& sheet);

// One day in the given row; false when the sheet cannot hold that row. TopSoft's fields are those of
// its day statement: identifier, year, month, day, hours, an empty work number, duty-on hour and
// minute, duty-off hour and minute, an empty number, cost centre, record type, then the duty-on and
// duty-off minutes, which decide whether the times are written at all (a missing stamp, -1, leaves
// its two cells out). Kulcs-Bér's seven fields go to the seven columns as they are.
bool SetTopSoftDay(CXlsSheet& sheet, std::uint32_t row, const std::vector<std::string>& fields);
bool SetKulcsBerDay(CXlsSheet& sheet, std::uint32_t row, const std::vector<std::string>& fields);

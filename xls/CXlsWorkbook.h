#pragma once

#include "xls/CXlsSheet.h"

#include <deque>
#include <string>
#include <string_view>

// An Excel 97 workbook (BIFF8) of text-cell sheets, built in memory and saved whole: the sheets are
// added, their cells set, then the workbook is turned into the bytes of an .xls file. Texts are
// UTF-8 here and stored as Unicode, so every character survives, Hungarian letters included.
class CXlsWorkbook {
public:
    // A new sheet at the end. Null for a name that a sheet cannot carry: empty, longer than 31
    // characters, or holding one of : \ / ? * [ ].
    CXlsSheet* AddSheet(std::string_view utf8Name);
    CXlsSheet* Sheet(std::size_t index) { return index < m_sheets.size() ? &m_sheets[index] : nullptr; }
    std::size_t SheetCount() const { return m_sheets.size(); }

    // The whole file: a compound document with the "Workbook" stream.
    std::string ToBytes() const;
    // Writes the file, replacing one that exists. False when it cannot be written whole.
    bool SaveAs(const std::string& path) const;

private:
    std::string WorkbookStream() const;

    // Sheets stay where they are while others are added.
    std::deque<CXlsSheet> m_sheets;
};

#include "xls/CXlsWorkbook.h"

#include "platform/core/Utf8Text.h"
#include "xls/BiffRecord.h"
#include "xls/ByteOrder.h"
#include "xls/CSharedStringTable.h"
#include "xls/CompoundFile.h"

#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t kMaxSheetNameUnits = 31;
constexpr std::u16string_view kForbiddenNameUnits = u":\\/?*[]";

// Fonts 0-3 and 5 (a font index of 4 is never used); every format refers to font 0, Arial 10.
constexpr int kFontRecords = 5;
// Excel expects the 15 built-in style formats and the default cell format before its own.
constexpr int kStyleFormats = 16;

void AppendUint16Record(std::string& stream, std::uint16_t type, std::uint16_t value) {
    std::string data;
    AppendUint16(data, value);
    AppendBiffRecord(stream, type, data);
}

void AppendWindow1(std::string& stream) {
    std::string data;
    AppendUint16(data, 0x01E0); // position and size in twips
    AppendUint16(data, 0x005A);
    AppendUint16(data, 0x3FCF);
    AppendUint16(data, 0x2A4E);
    AppendUint16(data, 0x0038); // scroll bars and sheet tabs shown
    AppendUint16(data, 0);      // the first sheet is shown
    AppendUint16(data, 0);      // the first tab is the leftmost
    AppendUint16(data, 1);      // one sheet selected
    AppendUint16(data, 0x0258); // tab bar width, 1/1000 of the window
    AppendBiffRecord(stream, biff::kWindow1, data);
}

void AppendFont(std::string& stream) {
    std::string data;
    AppendUint16(data, 200);    // 10 points in twips
    AppendUint16(data, 0);      // not italic, not struck out
    AppendUint16(data, 0x7FFF); // the window text colour
    AppendUint16(data, 400);    // normal weight
    AppendUint16(data, 0);      // no super- or subscript
    AppendUint8(data, 0);       // not underlined
    AppendUint8(data, 0);       // family: any
    AppendUint8(data, 0);       // character set: ANSI
    AppendUint8(data, 0);
    const std::string_view name = "Arial";
    AppendUint8(data, static_cast<std::uint8_t>(name.size()));
    AppendUint8(data, 0); // one byte per character
    data += name;
    AppendBiffRecord(stream, biff::kFont, data);
}

// General number format, font 0, bottom-aligned, no borders, the automatic pattern colours.
void AppendFormat(std::string& stream, bool style) {
    std::string data;
    AppendUint16(data, 0); // font
    AppendUint16(data, 0); // number format: General
    // A style format has no parent; a cell format is locked and takes its parent, style 0.
    AppendUint16(data, style ? 0xFFF5 : 0x0001);
    AppendUint8(data, 0x20);                // vertical alignment: bottom
    AppendUint8(data, 0);                   // no rotation
    AppendUint8(data, 0);                   // no indent
    AppendUint8(data, style ? 0xF4 : 0xF8); // which attribute groups this format sets
    AppendUint32(data, 0);
    AppendUint32(data, 0);
    AppendUint16(data, 0x20C0);
    AppendBiffRecord(stream, biff::kXf, data);
}

void AppendNormalStyle(std::string& stream) {
    std::string data;
    AppendUint16(data, 0x8000); // built-in style on format 0
    AppendUint8(data, 0);       // "Normal"
    AppendUint8(data, 0xFF);
    AppendBiffRecord(stream, biff::kStyle, data);
}

// The sheet's record with a placeholder for its substream's position; returns where that is.
std::size_t AppendBoundSheet(std::string& stream, const std::u16string& name) {
    std::string data;
    AppendUint32(data, 0);
    AppendUint8(data, 0); // visible
    AppendUint8(data, 0); // worksheet
    AppendUint8(data, static_cast<std::uint8_t>(name.size()));
    AppendUint8(data, 1); // two bytes per character
    for (const char16_t unit : name)
        AppendUint16(data, unit);
    const std::size_t position = stream.size() + 4;
    AppendBiffRecord(stream, biff::kBoundSheet, data);
    return position;
}

} // namespace

CXlsSheet* CXlsWorkbook::AddSheet(std::string_view utf8Name) {
    std::u16string name = plat::Utf8ToUtf16(utf8Name);
    if (name.empty() || name.size() > kMaxSheetNameUnits ||
        name.find_first_of(kForbiddenNameUnits) != std::u16string::npos)
        return nullptr;
    return &m_sheets.emplace_back(std::move(name));
}

std::string CXlsWorkbook::WorkbookStream() const {
    CSharedStringTable texts;
    for (const CXlsSheet& sheet : m_sheets)
        sheet.CollectTexts(texts);

    std::string stream;
    AppendBofRecord(stream, biff::kWorkbookGlobals);
    AppendUint16Record(stream, biff::kCodePage, 1200); // UTF-16
    AppendWindow1(stream);
    AppendUint16Record(stream, biff::kDateMode, 0); // dates count from 1900
    AppendUint16Record(stream, biff::kBookBool, 0);
    for (int i = 0; i < kFontRecords; ++i)
        AppendFont(stream);
    for (int i = 0; i < kStyleFormats; ++i)
        AppendFormat(stream, true);
    AppendFormat(stream, false);
    AppendNormalStyle(stream);
    std::vector<std::size_t> sheetPositions;
    for (const CXlsSheet& sheet : m_sheets)
        sheetPositions.push_back(AppendBoundSheet(stream, sheet.Name()));
    texts.AppendRecords(stream);
    AppendEofRecord(stream);

    for (std::size_t i = 0; i < m_sheets.size(); ++i) {
        PutUint32(stream, sheetPositions[i], static_cast<std::uint32_t>(stream.size()));
        m_sheets[i].AppendRecords(stream, texts, i == 0);
    }
    return stream;
}

std::string CXlsWorkbook::ToBytes() const {
    return BuildCompoundFile(u"Workbook", WorkbookStream());
}

bool CXlsWorkbook::SaveAs(const std::string& path) const {
    const std::string bytes = ToBytes();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

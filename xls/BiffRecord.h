#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// BIFF8 record types the workbook writer uses.
namespace biff {
inline constexpr std::uint16_t kBof = 0x0809;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kCodePage = 0x0042;
inline constexpr std::uint16_t kWindow1 = 0x003D;
inline constexpr std::uint16_t kDateMode = 0x0022;
inline constexpr std::uint16_t kBookBool = 0x00DA;
inline constexpr std::uint16_t kFont = 0x0031;
inline constexpr std::uint16_t kXf = 0x00E0;
inline constexpr std::uint16_t kStyle = 0x0293;
inline constexpr std::uint16_t kBoundSheet = 0x0085;
inline constexpr std::uint16_t kSst = 0x00FC;
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kExtSst = 0x00FF;
inline constexpr std::uint16_t kDimensions = 0x0200;
inline constexpr std::uint16_t kRow = 0x0208;
inline constexpr std::uint16_t kLabelSst = 0x00FD;
inline constexpr std::uint16_t kWindow2 = 0x023E;

// The most data one record carries; longer contents go on in CONTINUE records.
inline constexpr std::size_t kMaxRecordData = 8224;

// Substream kinds named by a BOF record.
inline constexpr std::uint16_t kWorkbookGlobals = 0x0005;
inline constexpr std::uint16_t kWorksheet = 0x0010;
// The cell format of every cell: the first after the 16 style formats.
inline constexpr std::uint16_t kCellFormat = 16;
} // namespace biff

// Appends one record: type, length, data (at most biff::kMaxRecordData bytes).
void AppendBiffRecord(std::string& stream, std::uint16_t type, std::string_view data);
// The BOF record that opens a substream of the given kind.
void AppendBofRecord(std::string& stream, std::uint16_t substream);
void AppendEofRecord(std::string& stream);

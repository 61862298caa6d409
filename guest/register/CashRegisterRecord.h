#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The record the cash-register server takes, one per TCP connection: 'D', the PLU number (unsigned
// 32-bit), the amount (signed 32-bit, whole currency units; 0 clears the line), a type byte and the
// article text in Windows-1250, not terminated. Integers are little-endian, nothing between fields.

inline constexpr std::uint32_t kPluSale = 1;
inline constexpr std::uint32_t kPluVoucherSold = 2;
inline constexpr std::uint32_t kPluVoucherRedeemed = 3;

inline constexpr char kPluTypeSale = 'C';
inline constexpr char kPluTypeVoucher = 'E';

// Article texts hold at most this many characters (one byte each in Windows-1250).
inline constexpr std::size_t kPluTextLimit = 24;

// The voucher line's article text.
inline constexpr const char* kVoucherArticleText = "Utalvány";
// The text of a clearing record.
inline constexpr const char* kClearedArticleText = "-";

// The record's bytes; the UTF-8 article text is encoded and cut to kPluTextLimit bytes.
std::string BuildPluRecord(std::uint32_t plu, std::int32_t amount, char type, std::string_view articleText);

// The record that empties a PLU line again.
std::string BuildPluClearingRecord(std::uint32_t plu);

#pragma once

#include "common/PayMethodTexts.h"

#include <cstdint>
#include <string>
#include <string_view>

// Pay methods are rows of `paymethods`, shown as "[%02u] %s" of their id and constant; the id is
// read back from that text. These helpers know the few methods that the client treats apart.

inline constexpr std::uint32_t kCashPayMethodId = 1;
// Written into payment records for the part paid with vouchers; never offered for choice.
inline constexpr std::uint32_t kVoucherPayMethodId = 7;

// The decimal number between the first '[' and the first ']'; 0 when either is missing or the ']'
// comes first.
std::uint32_t ParseBracketNumber(std::string_view text);

// Exact, case-sensitive comparisons with the texts that name cash (and vouchers, IsVoucherPayMethod).
bool IsCashPayMethod(std::string_view text);

// The invoicing program's pay mode of a pay method (0 for cash and every method it does not know).
int PayMethodToInvoicePayMode(std::uint32_t methodId);

// Whether the operator may choose the method (and change to it afterwards) at the client.
bool IsPayMethodChangeable(std::uint32_t methodId);

// "[%02u] %s": a method as the method list shows it.
std::string PayMethodEntryText(std::uint32_t methodId, std::string_view constant);

#pragma once

#include "guest/IStatementReader.h"
#include "guest/paymodes/CPaymentChoice.h"

#include <string>
#include <string_view>
#include <vector>

// The two lists of the pay-mode dialog and the choice read from them, without widgets.

// The firm list's first entry: no invoice.
inline constexpr const char* kInvoiceFirmPlaceholder = "<Számla készítéséhez válasszon számlázási nevet!>";
// Shown when a list's statement gives no result; the dialog then cancels itself.
inline constexpr const char* kPaymodeNoResultMessage = "Nem sikerült az SQL lekérdezés (GET_RESULT)!";

inline constexpr const char* kPayMethodsStatement =
    "SELECT `id`, `const` FROM `paymethods` WHERE (`modulebitmask` & 2) AND `currencyIndex`=0 ORDER BY `id`";
inline constexpr const char* kInvoiceFirmsStatement = "SELECT `id`, `name` FROM `firms` ORDER BY `name`";

// The methods the operator may choose, as "[%02u] %s". Entries stays empty unless rows were read.
StatementRead LoadPayMethodEntries(IStatementReader& reader, std::vector<std::string>& entries);
// The placeholder, then every firm as "%s [%010u]" (name, id). Without rows only the placeholder.
StatementRead LoadInvoiceFirmEntries(IStatementReader& reader, std::vector<std::string>& entries);

// The entry equal to the preset method text, else the first; -1 for an empty list.
int PreselectedMethodIndex(const std::vector<std::string>& entries, std::string_view methodText);

// The unsigned number in the up to 10 characters after the last '[' (0 without one, as for the
// placeholder): firm names may hold brackets themselves.
std::uint32_t InvoiceFirmIdFromEntry(std::string_view firmText);

// The choice made with these entries selected.
CPaymentChoice MakePaymentChoice(int methodIndex, const std::string& methodText, int firmIndex,
                                 const std::string& firmText);

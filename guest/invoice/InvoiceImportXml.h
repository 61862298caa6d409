#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The order-import file of the invoicing program: one order with the invoiced firm's data and an
// article line for the sale (and one for a voucher sold with it). Built as UTF-8 text, one element a
// line, numbers in the C locale.

inline constexpr const char* kInvoiceImportFileName = "korvanta_incash_import.xml";
inline constexpr const char* kVoucherArticleName = "Utalvány";

// The firm's invoice data and the settings the file needs, as one statement reads them.
struct InvoiceImportData {
    std::string name;
    std::string vatNumber;
    std::string postalCode;
    std::string town;
    std::string address;
    std::string phone;
    std::string email;
    std::string articleName;     // of the sale line: the cash register's article text
    std::string vatPercent;      // as configured
    std::string importPath;      // folder of the file; empty: no file
    std::string productId;       // article number of the sale line
    std::string couponProductId; // article number of the voucher line; not above 0: no voucher line
};

// The statement that reads the firm's row with the settings.
std::string InvoiceImportStatement(std::uint32_t firmId);

// The fields of the statement's row, each cut to what the invoicing program takes (counted in
// characters); the phone keeps only '+' and digits.
InvoiceImportData InvoiceImportDataFromRow(const std::vector<std::string>& row);

// Only '+' and '0'-'9' of a phone number.
std::string PhoneDigits(std::string_view phone);

// The configured VAT rate as a single-precision number, 0 to 100 (0 for what is not a number).
float ParseVatPercent(std::string_view text);

// The net price of a gross amount: computed in double from the single-precision rate, as the
// invoicing program's other sources compute it, so that 1270 at 27 % reads 1000.000005.
double InvoiceNetPrice(std::int32_t grossAmount, float vatPercent);

// A text as XML character data: '&', '<' and '>' as entities, and control characters other than tab,
// line feed and carriage return left out, as XML cannot hold them.
std::string InvoiceCharacterData(std::string_view text);

// The whole document.
std::string BuildInvoiceImportXml(std::uint32_t firmId, int invoicePayMode, const InvoiceImportData& data,
                                  std::int32_t grossAmount, std::int32_t voucherAmount);

// The file's path in the configured folder; '\' and '/' both separate folders. Empty for an empty
// folder.
std::string InvoiceImportFilePath(std::string_view importPath);

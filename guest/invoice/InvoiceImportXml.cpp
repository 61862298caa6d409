/*
 * Builds the invoicing program's order-import XML from the one row that InvoiceImportStatement
 * reads. The Field enum picks the row's columns, which are cut to the program's lengths into
 * InvoiceImportData. BuildInvoiceImportXml then writes the firm's elements and up to two article
 * lines, and InvoiceImportFilePath gives where the file goes.
 */
#include "guest/invoice/InvoiceImportXml.h"

#include "guest/CharacterCut.h"
#include "net/XmlText.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cstdio>

namespace {

// Column positions of InvoiceImportStatement's row, in its SELECT order; the two must change
// together or the fields shift.
enum Field {
    kName,
    kVatNumber,
    kPostalCode,
    kTown,
    kAddress,
    kPhone,
    kEmail,
    kArticleName,
    kVatPercent,
    kImportPath,
    kProductId,
    kCouponProductId,
};

// Kept single-precision: its double value is slightly below 0.01, and InvoiceNetPrice relies on
// that value.
constexpr float kPercent = 0.01F;
constexpr int kDecimals = 6;

std::string FieldOf(const std::vector<std::string>& row, Field field) {
    // A row shorter than expected yields empty fields instead of reading past its end.
    return static_cast<std::size_t>(field) < row.size() ? row[field] : std::string();
}

std::string Element(std::string_view name, std::string_view content) {
    // The content goes in as given, so callers pass text through InvoiceCharacterData first.
    return "<" + std::string(name) + ">" + std::string(content) + "</" + std::string(name) + ">\n";
}

std::string ArticleLine(std::string_view articleName, std::string_view productId, double netPrice,
                        float vatPercent) {
    // Quantity is always 1, and the net price and VAT rate are written with six decimals in fixed
    // notation.
    return "<cikk>\n" + Element("cikkmegnev", InvoiceCharacterData(articleName)) +
           Element("cikkszam", InvoiceCharacterData(productId)) + Element("mennyiseg", "1") +
           Element("nettoeladar", plat::FormatFixed(netPrice, kDecimals)) + Element("megys", "darab") +
           Element("afakulcs", plat::FormatFixed(vatPercent, kDecimals)) + "</cikk>\n";
}

} // namespace

std::string InvoiceImportStatement(std::uint32_t firmId) {
    char id[16];
    std::snprintf(id, sizeof id, "%u", firmId);
    // `state` fills the town field. Each setting is a scalar subquery, so a single row carries the
    // firm and all settings, and an unknown firm id yields no row.
    return "SELECT `name`, `VATNumber`, `postalCode`, `state`, `address`, `phone`, `email`, "
           "(SELECT `value` FROM `config` WHERE `name`='sam4SER420MServerPluDescription' LIMIT 1), "
           "(SELECT `value` FROM `config` WHERE `name`='valueAddedTaxInPercent' LIMIT 1), "
           "(SELECT `value` FROM `config` WHERE `name`='inCashImportPath' LIMIT 1), "
           "(SELECT `value` FROM `config` WHERE `name`='inCashProductId' LIMIT 1), "
           "(SELECT `value` FROM `config` WHERE `name`='inCashProductIdCoupon' LIMIT 1) "
           "FROM `firms` WHERE `id`='" +
           std::string(id) + "'";
}

InvoiceImportData InvoiceImportDataFromRow(const std::vector<std::string>& row) {
    InvoiceImportData data;
    data.name = CutToCharacters(FieldOf(row, kName), 40);
    data.vatNumber = CutToCharacters(FieldOf(row, kVatNumber), 40);
    data.postalCode = CutToCharacters(FieldOf(row, kPostalCode), 10);
    data.town = CutToCharacters(FieldOf(row, kTown), 20);
    data.address = CutToCharacters(FieldOf(row, kAddress), 30);
    // Other characters are dropped before the cut, so the 14-character limit counts only '+' and
    // digits.
    data.phone = CutToCharacters(PhoneDigits(FieldOf(row, kPhone)), 14);
    data.email = CutToCharacters(FieldOf(row, kEmail), 50);
    data.articleName = CutToCharacters(FieldOf(row, kArticleName), 40);
    // The rate, folder and article numbers are kept uncut.
    data.vatPercent = FieldOf(row, kVatPercent);
    data.importPath = FieldOf(row, kImportPath);
    data.productId = FieldOf(row, kProductId);
    data.couponProductId = FieldOf(row, kCouponProductId);
    return data;
}

std::string PhoneDigits(std::string_view phone) {
    std::string digits;
    std::copy_if(phone.begin(), phone.end(), std::back_inserter(digits),
                 [](char c) { return c == '+' || (c >= '0' && c <= '9'); });
    return digits;
}

float ParseVatPercent(std::string_view text) {
    const auto rate = static_cast<float>(plat::LeadingDouble(text));
    // Written this way round so that a rate that is not a number becomes 0 as well.
    if (!(rate >= 0))
        return 0;
    // Rates of 100 and above are capped, so '150' reads as 100.
    return rate >= 100 ? 100 : rate;
}

double InvoiceNetPrice(std::int32_t grossAmount, float vatPercent) {
    // Gross over (1 + rate/100). With the float constant, 1270 at 27 gives about 1000.0000047,
    // which six decimals print as 1000.000005.
    return grossAmount / (static_cast<double>(vatPercent) * static_cast<double>(kPercent) + 1);
}

std::string InvoiceCharacterData(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x20 up are kept, so UTF-8 multibyte sequences pass whole. Other control
        // bytes are dropped; for example, a 0x07 in a name vanishes.
        if (byte >= 0x20 || c == '\t' || c == '\n' || c == '\r')
            kept.push_back(c);
    }
    return EscapeXmlText(kept);
}

std::string BuildInvoiceImportXml(std::uint32_t firmId, int invoicePayMode, const InvoiceImportData& data,
                                  std::int32_t grossAmount, std::int32_t voucherAmount) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<megrendeles_import>\n<rendeles>\n";
    xml += Element("webazon", std::to_string(firmId));
    xml += Element("pnev", InvoiceCharacterData(data.name));
    xml += Element("adoszam", InvoiceCharacterData(data.vatNumber));
    xml += Element("irszam", InvoiceCharacterData(data.postalCode));
    xml += Element("helyseg", InvoiceCharacterData(data.town));
    xml += Element("utca", InvoiceCharacterData(data.address));
    xml += Element("tel", InvoiceCharacterData(data.phone));
    xml += Element("email", InvoiceCharacterData(data.email));
    xml += Element("fizmod", std::to_string(invoicePayMode));
    xml += Element("szallmod", "Nincs");
    // A zero gross amount writes no sale line, so a voucher-only sale carries just the voucher
    // line.
    if (grossAmount != 0) {
        const float vatPercent = ParseVatPercent(data.vatPercent);
        xml += ArticleLine(data.articleName, data.productId, InvoiceNetPrice(grossAmount, vatPercent),
                           vatPercent);
    }
    // The voucher line takes the voucher amount as its net price at 0 % VAT and needs a coupon
    // article number above 0. With neither line, the order carries only the firm's data.
    if (voucherAmount != 0 && plat::LeadingInteger(data.couponProductId) > 0)
        xml += ArticleLine(kVoucherArticleName, data.couponProductId, voucherAmount, 0);
    xml += "</rendeles>\n</megrendeles_import>\n";
    return xml;
}

std::string InvoiceImportFilePath(std::string_view importPath) {
    if (importPath.empty())
        return {};
    std::string path(importPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    // path is non-empty here, and a missing trailing slash is added once: 'C:\Import' and
    // 'C:\Import\' both give 'C:/Import/korvanta_incash_import.xml'.
    if (path.back() != '/')
        path += '/';
    return path + kInvoiceImportFileName;
}

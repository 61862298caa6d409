#include "tests/fuzz/FuzzTargets.h"

#include "common/Base64.h"
#include "common/PayMethodTexts.h"
#include "guest/payments/GuestPaymentPlan.h"
#include "guest/ticket/GuestTicketStatements.h"
#include "net/CHttpAnswer.h"
#include "net/CQuerySlot.h"
#include "net/CSqlRow.h"
#include "net/CUrl.h"
#include "net/CZipReader.h"
#include "net/HexDecode.h"
#include "net/XmlText.h"
#include "platform/core/Cp1250.h"
#include "platform/core/RegistryStore.h"
#include "reports/GuestReportDocument.h"
#include "reports/IncomeTables.h"
#include "reports/PaymentNoteFields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void AbortOnFailure(const char* target, const char* promise) {
    std::fprintf(stderr, "fuzz target %s: %s\n", target, promise);
    std::abort();
}

FuzzFailureHandler g_failureHandler = AbortOnFailure;

void Require(bool kept, const char* target, const char* promise) {
    if (!kept)
        g_failureHandler(target, promise);
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

std::uint32_t Le32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// A legacy row as FetchLegacyRow gets it: the field count of the header, then the data.
void LegacyRow(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return;
    CSqlRow row;
    const std::string_view bytes = AsText(data + 4, size - 4);
    if (!AssignLegacyRow(row, Le32(data), bytes))
        return;
    Require(row.EncodedLength() <= bytes.size(), "legacy_row", "a row spans no more than its data");
    for (int i = 0; i < row.FieldCount(); ++i)
        Require(row.GetField(i) != nullptr, "legacy_row", "every counted field is there");
}

// The zipped result of the extended road, walked with and without a row of the caller's.
void ExtendedResult(const std::uint8_t* data, std::size_t size) {
    CQuerySlot slot;
    if (!slot.LoadResultArchive(data, size))
        return;
    CSqlRow row;
    for (bool withRow = true; slot.NextRow(withRow ? &row : nullptr); withRow = !withRow) {
        Require(slot.RowsRead() <= slot.RowCount(), "extended_result", "no more rows than announced");
        if (withRow)
            Require(row.FieldCount() == slot.FieldCount(), "extended_result", "each row has every field");
        else
            Require(static_cast<int>(slot.CurrentRow().size()) == slot.FieldCount(), "extended_result",
                    "each row has every field");
    }
}

// Every entry found by its name and unpacked through a small buffer, as often as it takes.
void ZipArchive(const std::uint8_t* data, std::size_t size) {
    ZipHandle* archive = ZipOpenMemory(data, size, "");
    if (archive == nullptr)
        return;
    ZipEntry whole;
    ZipGetEntry(archive, -1, whole);
    std::array<char, 4096> buffer{};
    for (int index = 0; index < whole.index; ++index) {
        ZipEntry entry;
        if (ZipGetEntry(archive, index, entry) != kZipOk)
            continue;
        int found = -1;
        ZipEntry byName;
        Require(ZipFindEntry(archive, entry.name, false, found, byName) == kZipOk &&
                    byName.name == entry.name,
                "zip_reader", "an entry is found by its own name");
        std::uint64_t unpacked = 0;
        for (;;) {
            std::size_t written = 0;
            const unsigned result =
                ZipExtractToMemory(archive, index, buffer.data(), buffer.size(), &written);
            unpacked += written;
            Require(written <= buffer.size(), "zip_reader", "unpacking stays inside the buffer");
            if (result != kZipMoreData)
                break;
        }
        Require(unpacked <= entry.uncompressedSize + buffer.size(), "zip_reader",
                "an entry gives no more than it declares");
    }
    ZipClose(archive);
}

// The answer arrives in pieces whose sizes the first byte chooses.
void HttpAnswer(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return;
    const std::size_t piece = 1 + data[0] % 64;
    const std::string_view bytes = AsText(data + 1, size - 1);
    CHttpAnswer answer;
    for (std::size_t at = 0; at < bytes.size() && answer.State() == CHttpAnswer::Progress::Incomplete;
         at += piece)
        answer.Add(bytes.substr(at, piece));
    answer.EndOfStream();
    if (answer.State() == CHttpAnswer::Progress::Complete)
        Require(answer.Body().size() <= answer.ReceivedBytes(), "http_answer",
                "the body is made of received bytes");
}

// The first line names the element searched for; the rest is the answer. The answer's elements are
// walked as the SOAP client's callers walk them, into every element found.
void XmlSearch(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = AsText(data, size);
    const std::size_t lineEnd = std::min(input.find('\n'), input.size());
    const std::string_view name = input.substr(0, std::min<std::size_t>(lineEnd, 32));
    const std::string_view text = input.substr(std::min(lineEnd + 1, input.size()));
    CSoapElement element;
    if (FindXmlElement(text, 0, name, element))
        Require(element.position + element.length <= text.size(), "xml_search",
                "an element lies in the text");
    std::size_t start = 0;
    std::string markup(text);
    for (int found = 0; found < 64 && FindXmlElement(markup, start, "", element); ++found) {
        Require(element.position >= start && element.position + element.length <= markup.size(), "xml_search",
                "an element lies in the text after the start");
        start = element.position + 1;
        if (found % 8 == 7) { // now and then go inside the element, as a caller does with a parent
            markup = element.markup;
            start = 0;
        }
    }
    DecodeXmlText(text);
}

void UrlParser(const std::uint8_t* data, std::size_t size) {
    const CUrl url(AsText(data, size));
    url.GetFileName();
    const std::string& header = url.GetAuthorizationHeader();
    Require(header.empty() || (header.ends_with("\r\n") && header.find('\n') == header.size() - 1),
            "url_parser", "the authorization header is one line");
    Require(url.GetPath().starts_with("/"), "url_parser", "a path starts with /");
}

// What decoding gives, encoding and decoding again gives once more.
void Base64(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes = Base64Decode(AsText(data, size));
    Require(bytes.size() <= size / 4 * 3 + 2, "base64", "three bytes for four characters");
    Require(Base64Decode(Base64Encode(bytes.data(), bytes.size())) == bytes, "base64", "a round trip");
}

void Hex(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    const std::vector<std::uint8_t> bytes = HexDecode(text);
    if (bytes.empty())
        return;
    Require(bytes.size() * 2 == size, "hex", "two digits a byte");
    static const char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        Require(std::tolower(static_cast<unsigned char>(text[2 * i])) == kDigits[bytes[i] >> 4] &&
                    std::tolower(static_cast<unsigned char>(text[2 * i + 1])) == kDigits[bytes[i] & 15],
                "hex", "each byte is its digits");
}

// Bytes of the code page survive the way to UTF-8 and back. A text of outside bytes, whatever it
// holds, encodes to as many bytes as Cp1250Length counts, and it gains no quote, backslash, dollar
// sign or NUL on the way (a disguised one would slip past the escaping or the NUL check).
void CodePage(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = AsText(data, size);
    Require(plat::Utf8ToCp1250(plat::Cp1250ToUtf8(bytes)) == bytes, "code_page",
            "code page bytes round trip");
    const std::string encoded = plat::Utf8ToCp1250(bytes);
    Require(encoded.size() == plat::Cp1250Length(bytes), "code_page", "the length counts the encoded bytes");
    for (const char special : {'\'', '\\', '"', '$', '\0'})
        Require(std::count(encoded.begin(), encoded.end(), special) ==
                    std::count(bytes.begin(), bytes.end(), special),
                "code_page", "no quote, backslash, dollar or NUL appears on the way");
}

// The settings file as the store reads it: the file is the input; a few reads walk it.
void SettingsFile(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        char pattern[] = "/tmp/korvanta-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    const std::string path = folder + "/registry.reg";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    const plat::RegistryStore store(path);
    const std::string mainKey = "Software\\Korvanta";
    store.Read(mainKey, "Template");
    for (const std::string& session : store.EnumSubKeys(mainKey)) {
        Require(store.KeyExists(mainKey + '\\' + session), "settings_file", "a listed key exists");
        store.Read(mainKey + '\\' + session, "Host");
    }
    ::unlink(path.c_str());
}

// A guest ticket's row as the server sends it, its fields one a line, read as the ticket's root, then
// every fee of it. A discount is a percentage: no fee lies beyond its price or on the other side of 0.
void GuestFeeRow(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> fields;
    std::string_view text = AsText(data, size);
    while (!text.empty() && fields.size() < 32) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    const CGuestFeeRow row = GuestFeeRowFromFields(fields, TicketStatement::kRoot, GuestTicketContext{});
    for (const std::int32_t percent :
         {row.baseDiscountPercent, row.reachedDiscountPercent, row.extraDiscountPercent})
        Require(percent >= 0 && percent <= 100, "guest_fee_row", "a discount is 0 to 100 percent");
    const auto between = [](std::int32_t fee, std::int32_t price) {
        return price >= 0 ? fee >= 0 && fee <= price : fee <= 0 && fee >= price;
    };
    Require(between(row.BaseFee(), row.BasePrice()), "guest_fee_row",
            "the base fee lies between 0 and its price");
    Require(row.OverBaseUnits() >= 0, "guest_fee_row", "no time unit is charged back");
    Require(between(row.OverBaseFee(), row.OverBasePrice()), "guest_fee_row",
            "the over-base fee lies between 0 and its price");
    row.BasePaymentStateText();
    row.OverBasePaymentStateText();
}

std::vector<std::string_view> LinesOf(std::string_view text, std::size_t maxLines) {
    std::vector<std::string_view> lines;
    while (!text.empty() && lines.size() < maxLines) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// Payment notes, one a line, as the guest report reads them. Every readable amount is one a payment
// can have, and the report's takings are the exact sum of the readable ones that are not vouchers:
// nothing wraps.
void PaymentNotes(const std::uint8_t* data, std::size_t size) {
    GuestReportData report;
    report.currency = "HUF";
    std::int64_t takings = 0; // at most 64 amounts of at most 2^32 each: no wrap
    for (const std::string_view note : LinesOf(AsText(data, size), 64)) {
        report.payments.push_back(ParseGuestPayment(note, "t"));
        const GuestReportPayment& payment = report.payments.back();
        Require(payment.amountReadable || payment.amount == 0, "payment_notes", "an unreadable amount is 0");
        Require(payment.amount >= -2 * kMaxPaymentAmount && payment.amount <= 2 * kMaxPaymentAmount,
                "payment_notes", "a payment's amount lies within what two amounts of a note can sum");
        if (payment.amountReadable && !IsVoucherPayMethod(payment.payMode))
            takings += payment.amount;
    }
    const std::string document = GuestReportDocument(report);
    const std::string expected = "Teljes bevétel:;" + std::to_string(takings) + " HUF;";
    Require(document.find(expected) != std::string::npos, "payment_notes",
            "the takings are the exact sum of the readable payments");
}

// Rows of the events view, one a line: "<event>\t<note>\t<user>"; a first byte 'P' asks for the
// parking mode. Each row's amount is one a payment can have, and both tables sum them exactly.
void IncomeRows(const std::uint8_t* data, std::size_t size) {
    const bool parkingMode = size > 0 && data[0] == 'P';
    std::string_view text = AsText(data, size);
    if (parkingMode)
        text.remove_prefix(1);
    CIncomeItemTable byDoor;
    CIncomeItemTable byDoorGroup;
    std::int64_t sum = 0; // at most 64 amounts of at most 2^31 each
    for (const std::string_view line : LinesOf(text, 64)) {
        std::vector<std::string> cells(11);
        std::size_t cell = 3;
        for (const char c : line) {
            if (c == '\t')
                cell = cell == 3 ? 4 : 5;
            else
                cells[cell] += c;
        }
        cells[3] = "[" + cells[3] + "]";
        const std::int64_t amount =
            AggregateIncomeList(IncomeListRowFromCells(cells), byDoor, byDoorGroup, parkingMode, "x");
        Require(amount >= 0 && amount <= kMaxPaymentAmount, "income_rows", "a row's amount is a payment's");
        sum += amount;
    }
    Require(byDoor.amount == sum && byDoorGroup.amount == sum, "income_rows",
            "the tables' sums are the exact sum of the rows");
}

// The discount items' prices of a payment's other items: each "price" of an item marked as a discount.
std::vector<long long> DiscountItemPrices(const std::string& items) {
    std::vector<long long> prices;
    const std::string priceKey = "\"price\": \"";
    for (std::size_t at = items.find(priceKey); at != std::string::npos; at = items.find(priceKey, at + 1)) {
        const std::size_t itemEnd = items.find('}', at);
        const std::size_t discount = items.find("\"discount\": \"1\"", at);
        if (discount != std::string::npos && discount < itemEnd)
            prices.push_back(std::strtoll(items.c_str() + at + priceKey.size(), nullptr, 10));
    }
    return prices;
}

// Guests as a panel might hold them, whatever their numbers (one guest a line: unit price, base units,
// base discount, extra discount, minutes stayed, each a signed number separated by blanks), paid both
// ways. A discount item never charges, a total to pay is never negative.
void GuestPaymentPlanInputs(const std::uint8_t* data, std::size_t size) {
    std::vector<CGuestFeeRow> rows;
    for (const std::string_view guest : LinesOf(AsText(data, size), 8)) {
        const std::string line(guest);
        long long values[5] = {};
        const char* at = line.c_str();
        for (long long& value : values) {
            char* next = nullptr;
            value = std::strtoll(at, &next, 10);
            at = next;
        }
        const auto narrow = [](long long value) {
            return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
        };
        CGuestFeeRow row;
        row.guestId = static_cast<std::uint32_t>(rows.size() + 1);
        row.doorGroupId = 7;
        row.doorGroupName = "Uszoda";
        row.unitPrice = narrow(values[0]);
        row.baseUnits = narrow(values[1]);
        row.maxUnits = 5;
        row.baseDiscountPercent = narrow(values[2]);
        row.extraDiscountPercent = narrow(values[3]);
        row.elapsedMinutes = narrow(values[4]);
        row.arrived = "2024-05-15 08:00:00";
        row.leaved = "2024-05-15 12:00:00";
        rows.push_back(row);
    }
    for (const GuestPaymentPlan& plan :
         {PlanBasePayment(rows, GuestGroupOrigin{}, 0), PlanOverBasePayment(rows, 0)}) {
        for (const long long price : DiscountItemPrices(plan.otherItems))
            Require(price <= 0, "guest_payment_plan", "a discount item never charges");
        Require(plan.stop != PaymentStop::kNone || plan.total >= 0, "guest_payment_plan",
                "a total to pay is not negative");
    }
}

constexpr FuzzTarget kTargets[] = {
    {"legacy_row", LegacyRow},
    {"extended_result", ExtendedResult},
    {"zip_reader", ZipArchive},
    {"http_answer", HttpAnswer},
    {"xml_search", XmlSearch},
    {"url_parser", UrlParser},
    {"base64", Base64},
    {"hex", Hex},
    {"code_page", CodePage},
    {"settings_file", SettingsFile},
    {"guest_fee_row", GuestFeeRow},
    {"payment_notes", PaymentNotes},
    {"income_rows", IncomeRows},
    {"guest_payment_plan", GuestPaymentPlanInputs},
};

} // namespace

std::span<const FuzzTarget> FuzzTargets() {
    return kTargets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : kTargets) {
        if (name == target.name)
            return &target;
    }
    return nullptr;
}

void SetFuzzFailureHandler(FuzzFailureHandler handler) {
    g_failureHandler = handler != nullptr ? handler : AbortOnFailure;
}

/*
 * Turns the guest report data into CSV text separated by ';' with CR LF line ends. The sections,
 * in order, are the period, takings per pay mode and overall, the count of unreadable payments,
 * and the payments grouped by clerk with per-mode subtotals. After those come the total of issued
 * entries, counts per door group, the district card line, and the list of entries. Pay modes are
 * collected once by PayModesOf, then used both for the takings and as the subtotal rows of every
 * clerk block. Server rows and payment notes are also parsed here into the entry and payment
 * records.
 */
#include "reports/GuestReportDocument.h"

#include "common/CsvField.h"
#include "common/PayMethodTexts.h"
#include "platform/core/Cp1250.h"
#include "platform/core/NumberText.h"
#include "reports/PaymentNoteFields.h"
#include "reports/ReportFormats.h"
#include "views/frame/ResultRow.h"

#include <algorithm>
#include <map>

namespace {

constexpr const char* kZeroDateTime = "0000-00-00 00:00:00";
constexpr const char* kDefaultPayMode = "[01] KESZPENZHUF";

// Empty arrival and leave times are what EntryList counts as never used or unclosed.
std::string ZeroAsEmpty(const std::string& dateTime) {
    return dateTime == kZeroDateTime ? std::string() : dateTime;
}

// Every text from data goes through CsvField: a ';' or a line break in a name or note must stay one cell.
std::string Money(std::int64_t amount, const std::string& currency) {
    return CsvField(std::to_string(amount) + " " + currency);
}

struct PayModeTotal {
    std::string mode;
    std::int64_t sum = 0;
    std::int64_t count = 0;
};

// The pay modes in the order of their first appearance.
std::vector<PayModeTotal> PayModesOf(const std::vector<GuestReportPayment>& payments) {
    // A linear search keeps modes in the order of their first appearance.
    std::vector<PayModeTotal> modes;
    for (const GuestReportPayment& payment : payments) {
        auto mode = std::find_if(modes.begin(), modes.end(),
                                 [&](const PayModeTotal& known) { return known.mode == payment.payMode; });
        // A mode is added even when its first payment is unreadable, so it is listed with a zero
        // sum.
        if (mode == modes.end())
            mode = modes.insert(modes.end(), PayModeTotal{payment.payMode, 0, 0});
        if (!payment.amountReadable)
            continue;
        // Only readable amounts are summed, through AddAmounts, and counted.
        mode->sum = AddAmounts(mode->sum, payment.amount);
        ++mode->count;
    }
    return modes;
}

std::string UnreadableLine(const std::vector<GuestReportPayment>& payments) {
    const auto unreadable = std::count_if(payments.begin(), payments.end(),
                                          [](const GuestReportPayment& p) { return !p.amountReadable; });
    if (unreadable == 0)
        return {};
    // Unreadable payments are reported only as a count, since their amounts are in no total.
    return "Olvashatatlan összegű befizetések (nincsenek az összegekben):;" + std::to_string(unreadable) +
           " db;\r\n\r\n";
}

std::string Takings(const std::vector<PayModeTotal>& modes, const std::string& currency) {
    std::string text;
    std::int64_t sum = 0, count = 0, voucherSum = 0, voucherCount = 0;
    for (const PayModeTotal& mode : modes) {
        text += CsvField(mode.mode + ":") + ";" + Money(mode.sum, currency) + ";\r\n";
        // Voucher modes are redemptions, so they are labelled apart and kept out of the totals
        // below.
        const bool voucher = IsVoucherPayMethod(mode.mode);
        text += CsvField(mode.mode + (voucher ? " beváltási alkalmak:" : " befizetési alkalmak:")) + ";" +
                std::to_string(mode.count) + ";\r\n\r\n";
        if (voucher) {
            voucherSum = AddAmounts(voucherSum, mode.sum);
            voucherCount += mode.count;
        }
        sum = AddAmounts(sum, mode.sum);
        count += mode.count;
    }
    // The totals leave the voucher modes out. For example, cash 1000 from 2 payments plus voucher
    // 300 from 1 gives takings of 1000 and 2 payments.
    return text + "Teljes bevétel:;" + Money(sum - voucherSum, currency) + ";\r\n" +
           "Befizetési alkalmak összesen:;" + std::to_string(count - voucherCount) + ";\r\n\r\n";
}

// Clerks in the byte order of their names as the server keeps them (Windows-1250), each clerk's
// payments in time order.
std::vector<GuestReportPayment> SortedByClerk(std::vector<GuestReportPayment> payments) {
    // Payments arrive in time and id order, and the stable sort keeps that order within each
    // clerk.
    std::stable_sort(payments.begin(), payments.end(), [](const auto& a, const auto& b) {
        return plat::Utf8ToCp1250(a.clerk) < plat::Utf8ToCp1250(b.clerk);
    });
    return payments;
}

std::string ClerkSubtotals(std::vector<PayModeTotal>& subtotals, const std::string& clerk,
                           const std::string& currency) {
    // Every mode gets a line, a zero one included, and is reset for the next clerk.
    std::string text = "\r\n";
    for (PayModeTotal& subtotal : subtotals) {
        text += Money(subtotal.sum, currency) + ";" + CsvField(subtotal.mode) + ";" +
                std::to_string(subtotal.count) + " db;" + CsvField(clerk) + ";\r\n";
        subtotal.sum = 0;
        subtotal.count = 0;
    }
    return text + "\r\n";
}

std::string ClerkBlocks(const std::vector<GuestReportPayment>& payments,
                        const std::vector<PayModeTotal>& modes, const std::string& currency) {
    // Without payments there is no clerk block.
    if (payments.empty())
        return {};
    std::vector<PayModeTotal> subtotals;
    for (const PayModeTotal& mode : modes)
        subtotals.push_back({mode.mode, 0, 0});
    const std::vector<GuestReportPayment> sorted = SortedByClerk(payments);
    std::string text;
    // Starting from the first clerk avoids a subtotal line before any payment.
    std::string clerk = sorted.front().clerk;
    for (const GuestReportPayment& payment : sorted) {
        // Subtotals are written when the clerk changes, which relies on the sort grouping each
        // clerk's payments together.
        if (payment.clerk != clerk)
            text += ClerkSubtotals(subtotals, clerk, currency);
        text += CsvField(payment.time) + ";" +
                (payment.amountReadable ? Money(payment.amount, currency) : std::string("olvashatatlan")) +
                ";" + CsvField(payment.payMode) + ";" + CsvField(payment.clerk) + ";\r\n";
        for (PayModeTotal& subtotal : subtotals) {
            // An unreadable payment is listed but adds nothing to its mode's subtotal.
            if (subtotal.mode == payment.payMode && payment.amountReadable) {
                subtotal.sum = AddAmounts(subtotal.sum, payment.amount);
                ++subtotal.count;
            }
        }
        clerk = payment.clerk;
    }
    // The last clerk's subtotals are written after the loop.
    return text + ClerkSubtotals(subtotals, clerk, currency);
}

// Counted by id in a map: ids are the server's, and any of them may be near the top of 32 bits.
std::string DoorGroupCounts(const std::vector<GuestReportRow>& rows) {
    struct Group {
        std::uint32_t count = 0;
        std::string name;
    };
    // The map also lists the groups in ascending id order.
    std::map<std::uint32_t, Group> groups;
    for (const GuestReportRow& row : rows) {
        Group& group = groups[row.doorGroupId];
        ++group.count;
        // The first non-empty name seen for an id is kept.
        if (group.name.empty())
            group.name = row.doorGroupName;
    }
    std::string text;
    for (const auto& [id, group] : groups)
        text += CsvField("[" + FormatRecordId(id) + "] " + group.name + ":") + ";" +
                std::to_string(group.count) + " db;\r\n";
    return text;
}

std::string DistrictCardLine(const GuestReportData& data) {
    // Starts from the discount balance and adds the entries of district-card groups. For example,
    // a balance of -3 with 5 such entries gives 2.
    std::int64_t count = data.districtDiscountBalance;
    for (const GuestReportRow& row : data.rows)
        count += IsDistrictCardDoorGroup(row.doorGroupName) ? 1 : 0;
    if (count == 0)
        return {};
    // Signed, as more discounts may be given back than granted; no share without entries.
    const double share = data.rows.empty() ? 0.0 : static_cast<double>(count) * 100.0 / data.rows.size();
    return "\r\nBervari kedvezmény:;" + std::to_string(count) + " / " + std::to_string(data.rows.size()) +
           " db;(" + plat::FormatFixed(share, 3) + "%)\r\n";
}

std::string EntryList(const std::vector<GuestReportRow>& rows) {
    if (rows.empty())
        return {};
    std::string text = "\r\nKód;Csoport;Érkezés;Távozás;Megjegyzés;\r\n";
    std::uint32_t neverUsed = 0, unclosed = 0;
    for (const GuestReportRow& row : rows) {
        text += std::to_string(row.cardCode) + ";" +
                CsvField("[" + FormatRecordId(row.doorGroupId) + "] " + row.doorGroupName) + ";" +
                CsvField(row.arrived) + ";" + CsvField(row.leaved) + ";" + CsvField(row.note) + ";\r\n";
        // An entry with no arrival counts as never used. One with an arrival but no leave counts
        // as unclosed.
        if (row.arrived.empty())
            ++neverUsed;
        else if (row.leaved.empty())
            ++unclosed;
    }
    return text + "\r\nFel nem használt belépők:;" + std::to_string(neverUsed) + " db;\r\n" +
           "Lezáratlan belépők:;" + std::to_string(unclosed) + " db;\r\n\r\n";
}

} // namespace

GuestReportRow GuestReportRowFrom(const ResultRow& row) {
    GuestReportRow entry;
    entry.id = row.Unsigned(0);
    entry.cardCode = row.Unsigned(1);
    entry.doorGroupId = row.Unsigned(2);
    entry.arrived = ZeroAsEmpty(row.Text(3));
    entry.leaved = ZeroAsEmpty(row.Text(4));
    // A missing door group comes through the left join as the text "NULL" and is shown as "<n/a>".
    entry.doorGroupName = row.Text(5) == "NULL" ? std::string("<n/a>") : row.Text(5);
    entry.note = row.Text(6);
    return entry;
}

GuestReportPayment ParseGuestPayment(std::string_view note, std::string_view time) {
    GuestReportPayment payment;
    payment.time = std::string(time);
    const std::optional<std::int64_t> paid = NoteAmount(ClosedNoteField(note, kPaidLabel));
    const std::optional<std::int64_t> withVoucher = NoteAmount(ClosedNoteField(note, kPaidWithVoucherLabel));
    // The amount is readable only when both the paid and the voucher field parse.
    payment.amountReadable = paid && withVoucher;
    // Both within the range of a payment: their sum cannot wrap.
    payment.amount = payment.amountReadable ? *paid + *withVoucher : 0;
    // A note without a pay mode label counts as the default cash mode.
    payment.payMode = note.find(kPayModeLabel) == std::string_view::npos
                          ? std::string(kDefaultPayMode)
                          : ClosedNoteField(note, kPayModeLabel);
    payment.clerk = ClosedNoteField(note, kClerkLabel);
    return payment;
}

bool IsDistrictCardDoorGroup(std::string_view name) {
    // Only ASCII letters take part in the two words, so lowering ASCII is enough.
    std::string lowered(name);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    // A name with "bervari" counts unless it is "nem bervari". For example, "Bervari belepo"
    // counts and "Nem Bervari" does not.
    return lowered.find("bervari") != std::string::npos && lowered.find("nem bervari") == std::string::npos;
}

std::string GuestReportDocument(const GuestReportData& data) {
    const std::vector<PayModeTotal> modes = PayModesOf(data.payments);
    return "Időszak kezdete:;" + CsvField(data.fromText) + ";\r\n" + "Időszak vége:;" +
           CsvField(data.toText) + ";\r\n\r\n" + Takings(modes, data.currency) +
           UnreadableLine(data.payments) + ClerkBlocks(data.payments, modes, data.currency) +
           "Kiadott tételek:;" + std::to_string(data.rows.size()) + " db;\r\n\r\n" +
           DoorGroupCounts(data.rows) + DistrictCardLine(data) + EntryList(data.rows);
}

#include "reports/GuestReportDocument.h"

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

std::string ZeroAsEmpty(const std::string& dateTime) {
    return dateTime == kZeroDateTime ? std::string() : dateTime;
}

std::string Money(std::int64_t amount, const std::string& currency) {
    return std::to_string(amount) + " " + currency;
}

struct PayModeTotal {
    std::string mode;
    std::int64_t sum = 0;
    std::int64_t count = 0;
};

// The pay modes in the order of their first appearance.
std::vector<PayModeTotal> PayModesOf(const std::vector<GuestReportPayment>& payments) {
    std::vector<PayModeTotal> modes;
    for (const GuestReportPayment& payment : payments) {
        auto mode = std::find_if(modes.begin(), modes.end(),
                                 [&](const PayModeTotal& known) { return known.mode == payment.payMode; });
        if (mode == modes.end())
            mode = modes.insert(modes.end(), PayModeTotal{payment.payMode, 0, 0});
        mode->sum += payment.amount;
        ++mode->count;
    }
    return modes;
}

std::string Takings(const std::vector<PayModeTotal>& modes, const std::string& currency) {
    std::string text;
    std::int64_t sum = 0, count = 0, voucherSum = 0, voucherCount = 0;
    for (const PayModeTotal& mode : modes) {
        text += mode.mode + ":;" + Money(mode.sum, currency) + ";\r\n";
        const bool voucher = IsVoucherPayMethod(mode.mode);
        text += mode.mode + (voucher ? " beváltási alkalmak:;" : " befizetési alkalmak:;") +
                std::to_string(mode.count) + ";\r\n\r\n";
        if (voucher) {
            voucherSum += mode.sum;
            voucherCount += mode.count;
        }
        sum += mode.sum;
        count += mode.count;
    }
    return text + "Teljes bevétel:;" + Money(sum - voucherSum, currency) + ";\r\n" +
           "Befizetési alkalmak összesen:;" + std::to_string(count - voucherCount) + ";\r\n\r\n";
}

// Clerks in the byte order of their names as the server keeps them (Windows-1250), each clerk's
// payments in time order.
std::vector<GuestReportPayment> SortedByClerk(std::vector<GuestReportPayment> payments) {
    std::stable_sort(payments.begin(), payments.end(), [](const auto& a, const auto& b) {
        return plat::Utf8ToCp1250(a.clerk) < plat::Utf8ToCp1250(b.clerk);
    });
    return payments;
}

std::string ClerkSubtotals(std::vector<PayModeTotal>& subtotals, const std::string& clerk,
                           const std::string& currency) {
    std::string text = "\r\n";
    for (PayModeTotal& subtotal : subtotals) {
        text += Money(subtotal.sum, currency) + ";" + subtotal.mode + ";" + std::to_string(subtotal.count) +
                " db;" + clerk + ";\r\n";
        subtotal.sum = 0;
        subtotal.count = 0;
    }
    return text + "\r\n";
}

std::string ClerkBlocks(const std::vector<GuestReportPayment>& payments,
                        const std::vector<PayModeTotal>& modes, const std::string& currency) {
    if (payments.empty())
        return {};
    std::vector<PayModeTotal> subtotals;
    for (const PayModeTotal& mode : modes)
        subtotals.push_back({mode.mode, 0, 0});
    const std::vector<GuestReportPayment> sorted = SortedByClerk(payments);
    std::string text;
    std::string clerk = sorted.front().clerk;
    for (const GuestReportPayment& payment : sorted) {
        if (payment.clerk != clerk)
            text += ClerkSubtotals(subtotals, clerk, currency);
        text += payment.time + ";" + Money(payment.amount, currency) + ";" + payment.payMode + ";" +
                payment.clerk + ";\r\n";
        for (PayModeTotal& subtotal : subtotals) {
            if (subtotal.mode == payment.payMode) {
                subtotal.sum += payment.amount;
                ++subtotal.count;
            }
        }
        clerk = payment.clerk;
    }
    return text + ClerkSubtotals(subtotals, clerk, currency);
}

// Counted by id in a map: ids are the server's, and any of them may be near the top of 32 bits.
std::string DoorGroupCounts(const std::vector<GuestReportRow>& rows) {
    struct Group {
        std::uint32_t count = 0;
        std::string name;
    };
    std::map<std::uint32_t, Group> groups;
    for (const GuestReportRow& row : rows) {
        Group& group = groups[row.doorGroupId];
        ++group.count;
        if (group.name.empty())
            group.name = row.doorGroupName;
    }
    std::string text;
    for (const auto& [id, group] : groups)
        text +=
            "[" + FormatRecordId(id) + "] " + group.name + ":;" + std::to_string(group.count) + " db;\r\n";
    return text;
}

std::string DistrictCardLine(const GuestReportData& data) {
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
        text += std::to_string(row.cardCode) + ";[" + FormatRecordId(row.doorGroupId) + "] " +
                row.doorGroupName + ";" + row.arrived + ";" + row.leaved + ";" + row.note + ";\r\n";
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
    entry.doorGroupName = row.Text(5) == "NULL" ? std::string("<n/a>") : row.Text(5);
    entry.note = row.Text(6);
    return entry;
}

GuestReportPayment ParseGuestPayment(std::string_view note, std::string_view time) {
    GuestReportPayment payment;
    payment.time = std::string(time);
    payment.amount = NoteAmount(ClosedNoteField(note, kPaidLabel)) +
                     NoteAmount(ClosedNoteField(note, kPaidWithVoucherLabel));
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
    return lowered.find("bervari") != std::string::npos && lowered.find("nem bervari") == std::string::npos;
}

std::string GuestReportDocument(const GuestReportData& data) {
    const std::vector<PayModeTotal> modes = PayModesOf(data.payments);
    return "Időszak kezdete:;" + data.fromText + ";\r\n" + "Időszak vége:;" + data.toText + ";\r\n\r\n" +
           Takings(modes, data.currency) + ClerkBlocks(data.payments, modes, data.currency) +
           "Kiadott tételek:;" + std::to_string(data.rows.size()) + " db;\r\n\r\n" +
           DoorGroupCounts(data.rows) + DistrictCardLine(data) + EntryList(data.rows);
}

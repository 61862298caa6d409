#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ResultRow;

// The guest report: the takings of a period by pay mode, each clerk's payments with subtotals, the
// entries issued per door group, the share of district-card discounts and the list of entries, as a
// CSV document (";" between fields, CRLF line ends).

// One guest entry of the period.
struct GuestReportRow {
    std::uint32_t id = 0;
    std::uint32_t cardCode = 0;
    std::uint32_t doorGroupId = 0;
    // Empty for the server's zero date-time: not arrived, not left.
    std::string arrived;
    std::string leaved;
    // "<n/a>" when the door group no longer exists.
    std::string doorGroupName;
    std::string note;
};

// One payment note (event 67) of the period.
struct GuestReportPayment {
    std::string time;
    // Paid plus paid with vouchers; 0 when an amount of the note could not be read.
    std::int64_t amount = 0;
    // False when an amount of the note lies beyond what a payment can have: told, not summed.
    bool amountReadable = true;
    // "[01] KESZPENZHUF" when the note names none.
    std::string payMode;
    std::string clerk;
};

// What the document is made of.
struct GuestReportData {
    std::string fromText;
    std::string toText;
    std::string currency;
    // In the order of their time.
    std::vector<GuestReportRow> rows;
    // In the order of their time and id.
    std::vector<GuestReportPayment> payments;
    // District-card discounts granted minus those given back in the period (events 81 and 82).
    std::int64_t districtDiscountBalance = 0;
};

// The row of the entries statement: g.id, u.cardCode, g.doorGroup, g.arrived, g.leaved, dg.name, g.note.
GuestReportRow GuestReportRowFrom(const ResultRow& row);
GuestReportPayment ParseGuestPayment(std::string_view note, std::string_view time);

// A door group sold with the district-card discount: its name holds "bervari" but not "nem bervari",
// in any letter case.
bool IsDistrictCardDoorGroup(std::string_view name);

std::string GuestReportDocument(const GuestReportData& data);

#pragma once

#include "common/SystemTime.h"
#include "guest/issuing/CGuestDoorGroup.h"

#include <cstdint>
#include <string>

// What choosing a group shows and switches on in the ticket issuing panel, without widgets.

// The price of one ticket of the group: the base discount off max(base units, 1) units, in unsigned
// 32-bit arithmetic with the division last.
std::uint32_t GroupTicketPrice(const CGuestDoorGroup& group);
// The price text: "-" for a discount item, the formatted price, " (3 alkalom)" with an access count.
std::string GroupPriceText(const CGuestDoorGroup& group);

// The validity the pickers start at: today 00:00:00 to today plus (valid days - 1) at 23:59:59.
struct IssueValidity {
    SYSTEMTIME from;
    SYSTEMTIME to;
};
IssueValidity GroupValidity(const CGuestDoorGroup& group, const SYSTEMTIME& today);

// What button 1071 does for the chosen group.
enum class IssuingMode {
    BarcodeActivation, // pre-printed codes: first code and count
    TicketPrinting,    // new codes, printed
    PrintedItems,      // items without a code, printed
    PlainItems,        // items without a code
};
IssuingMode IssuingModeOf(const CGuestDoorGroup& group);

// The issue type combo's entries.
inline constexpr int kIssueTypeTicket = 0; // "Jegy / Karszalag"
inline constexpr int kIssueTypeCard = 1;   // "Kártya / Biléta / Karkötő"

// Which of the panel's issuing controls take input.
struct IssuingControlsEnabled {
    bool issueType = true;   // 1075
    bool barcodes = true;    // 1070, 1072, 1071
    bool issuer = false;     // 1081, 1074
    bool manualCard = false; // 1014, 1076
    bool operator==(const IssuingControlsEnabled&) const = default;
};
// For the chosen group (none: the type rule alone), the issue type and the issuer entry (0: manual).
IssuingControlsEnabled IssuingControlsFor(const CGuestDoorGroup* group, int issueType, int issuerIndex);

// How the barcode box reads for the chosen group.
struct BarcodeBoxLayout {
    std::string caption;       // group box 1089
    bool secondNumber = false; // edit 1072 shown: barcode mode
    std::string buttonText;    // button 1071
};
BarcodeBoxLayout BarcodeBoxFor(const CGuestDoorGroup& group);

/*
 * Derives from the chosen group alone the price shown, the validity the pickers start at, what the
 * issue button does and which issuing controls take input.
 */
#include "guest/issuing/IssuingPanelRules.h"

#include "common/DateTime.h"
#include "common/TextFormat.h"

#include <algorithm>

std::uint32_t GroupTicketPrice(const CGuestDoorGroup& group) {
    const std::uint32_t units = std::max<std::uint32_t>(group.baseUnits, 1);
    // For example, unit price 1000, 3 base units and a discount of 10 give 90 * 3000 / 100 = 2700;
    // a group with 0 base units is priced as one unit.
    return (100u - group.baseDiscount) * (units * group.unitPrice) / 100u;
}

std::string GroupPriceText(const CGuestDoorGroup& group) {
    std::string text = group.discountItem ? "-" : "";
    text += FormatAmount(static_cast<int>(GroupTicketPrice(group)));
    if (group.accessCount > 0)
        text += " (" + std::to_string(group.accessCount) + " alkalom)";
    return text;
}

IssueValidity GroupValidity(const CGuestDoorGroup& group, const SYSTEMTIME& today) {
    SYSTEMTIME from = today;
    from.wHour = from.wMinute = from.wSecond = from.wMilliseconds = 0;
    // One valid day ends today at 23:59:59, and three end two days on; 0 days also ends today.
    SYSTEMTIME to = group.validDays > 0 ? AddDays(from, static_cast<long long>(group.validDays) - 1) : from;
    to.wHour = 23;
    to.wMinute = 59;
    to.wSecond = 59;
    return {from, to};
}

IssuingMode IssuingModeOf(const CGuestDoorGroup& group) {
    if (group.baseUnits > 0)
        return group.ticketPrinting ? IssuingMode::TicketPrinting : IssuingMode::BarcodeActivation;
    return group.ticketPrinting ? IssuingMode::PrintedItems : IssuingMode::PlainItems;
}

IssuingControlsEnabled IssuingControlsFor(const CGuestDoorGroup* group, int issueType, int issuerIndex) {
    // A group without base units takes no issue type, issuer or manual card input, only the
    // barcode box.
    if (group != nullptr && group->baseUnits == 0)
        return {false, true, false, false};
    const bool card = issueType == kIssueTypeCard;
    // Card issuing swaps the barcode controls for the issuer ones; manual card entry is allowed
    // only with the first issuer entry.
    return {true, !card, card, card && issuerIndex == 0};
}

BarcodeBoxLayout BarcodeBoxFor(const CGuestDoorGroup& group) {
    if (IssuingModeOf(group) == IssuingMode::BarcodeActivation)
        return {"Kezdő vonalkód / Kiadandó mennyiség", true, "Érvényesítés"};
    if (IssuingModeOf(group) == IssuingMode::TicketPrinting)
        return {"Kiadandó mennyiség", false, "Jegynyomtatás"};
    return {"Kiadandó mennyiség", false, "Érvényesítés"};
}

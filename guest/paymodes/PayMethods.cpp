/*
 * Pay-method helpers: the id is read out of "[nn]" texts, and fixed id sets map to invoice modes
 * and choosability.
 */
#include "guest/paymodes/PayMethods.h"

#include "platform/core/NumberText.h"

#include <cstdio>

std::uint32_t ParseBracketNumber(std::string_view text) {
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return 0;
    // The substring runs from after '[' up to and including ']'. For example, "[05] X" gives
    // "05]", which is read as 5.
    return plat::LeadingUint32(text.substr(open + 1, close - open));
}

bool IsCashPayMethod(std::string_view text) {
    return text == "Készpénz" || text == "[01] KESZPENZHUF";
}

int PayMethodToInvoicePayMode(std::uint32_t methodId) {
    switch (methodId) {
    case 3:
    case 4:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
        return 7;
    case 5:
        return 2;
    case 8:
        return 4;
    default:
        return 0;
    }
}

bool IsPayMethodChangeable(std::uint32_t methodId) {
    return methodId == 1 || methodId == 3 || methodId == 4 || methodId == 5;
}

std::string PayMethodEntryText(std::uint32_t methodId, std::string_view constant) {
    char number[16];
    // Ids below 10 are zero-padded to two digits, so 1 gives "[01] ". Wider ids keep all their
    // digits.
    std::snprintf(number, sizeof number, "[%02u] ", methodId);
    return number + std::string(constant);
}

/*
 * Builds the JSON texts of a payment row by plain string joining. Pair writes one quoted name and
 * value, Object wraps pairs in braces, the item functions fill objects with decimal numbers, and
 * JsonArray joins the items. Values are inserted without escaping; every caller here passes digits
 * or a fixed "0" or "1".
 */
#include "guest/payments/GuestPaymentItems.h"

namespace {

// One "name": "value" pair.
std::string Pair(const char* name, const std::string& value) {
    return std::string("\"") + name + "\": \"" + value + "\"";
}

// Joins the pairs with ", " between them, e.g. two pairs give {"id": "5", "paid": "100"}.
std::string Object(std::initializer_list<std::string> pairs) {
    std::string text = "{";
    bool first = true;
    for (const std::string& pair : pairs) {
        if (!first)
            text += ", ";
        text += pair;
        first = false;
    }
    return text + "}";
}

} // namespace

std::string TicketItemJson(std::uint32_t guestId, std::uint32_t programId, std::uint32_t doorGroupId,
                           std::uint32_t numAccessRights, std::int32_t unitPrice, std::int32_t units,
                           std::int32_t price) {
    // The unit count goes under the key "unit".
    return Object({Pair("id", std::to_string(guestId)), Pair("programId", std::to_string(programId)),
                   Pair("doorGroupId", std::to_string(doorGroupId)),
                   Pair("numAccessRights", std::to_string(numAccessRights)),
                   Pair("unitPrice", std::to_string(unitPrice)), Pair("unit", std::to_string(units)),
                   Pair("price", std::to_string(price))});
}

std::string OtherItemJson(std::uint32_t guestId, std::uint32_t doorGroupId, std::int32_t price,
                          bool discount) {
    // The discount flag is written as the text "1" or "0", like every other value.
    return Object({Pair("id", std::to_string(guestId)), Pair("doorGroupId", std::to_string(doorGroupId)),
                   Pair("price", std::to_string(price)), Pair("discount", discount ? "1" : "0")});
}

std::string PayMethodItemJson(std::uint32_t methodId, std::int32_t paid) {
    return Object({Pair("id", std::to_string(methodId)), Pair("paid", std::to_string(paid))});
}

std::string JsonArray(const std::vector<std::string>& items) {
    std::string text = "[";
    // An empty list gives "[]".
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += items[i];
    }
    return text + "]";
}

#pragma once

#include <string>
#include <string_view>
#include <vector>

// One valid holder of a queried card, as the service named them (UTF-8, entities decoded).
struct DistrictCardHolder {
    std::string name;
    std::string id;
    std::string session;
};

struct DistrictCardQueryAnswer {
    // The service answered with a SOAP fault.
    bool refused = false;
    // The cards whose status is "true" and that carry a name, an id and a session, in answer order.
    std::vector<DistrictCardHolder> holders;
};

// Reads a card query's answer body. Elements are matched by their whole name (with or without a
// prefix), so a holder named "Kovács Dávid" is never taken for the id.
DistrictCardQueryAnswer ParseCardQueryAnswer(std::string_view body);

// True when a card use's answer holds "cardUseResult" with the text "true".
bool IsCardUseAccepted(std::string_view body);

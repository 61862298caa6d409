#pragma once

#include "guest/districtcard/DistrictCardAnswers.h"
#include "guest/ticket/CGuestFeeRow.h"

#include <cstdint>
#include <string>
#include <vector>

class ISqlSession;
class QWidget;

inline constexpr const char* kCardServiceUnreachableMessage = "Az Bervar kártya webszervíz nem elérhető!";
inline constexpr const char* kCardServiceRefusedMessage =
    "Az Bervar kártya webszervíz visszautasította a kérést!";
inline constexpr const char* kNoValidHolderMessage =
    "A megadott kártyaszámhoz\nnem tartozik érvényes felhasználó!";

// The last query's result: the card number as typed at the query and its valid holders. The
// discount uses this number, whatever the edit holds later.
struct DistrictCardQuery {
    std::string cardNumber;
    std::string percent;
    std::string perDay;
    // Where the query went (with the login, so never shown or logged); the discount's call goes there.
    std::string endpoint;
    std::string serviceNamespace;
    std::vector<DistrictCardHolder> holders;
};

// Where the card service is reached: its certificate must verify against the system's store or the
// given CA file (the server link's), when the address is an https one.
struct CardServiceLink {
    std::string trustedCaFile;
};

// Reads the settings, asks the service about the card and tells the operator what went wrong; the
// result holds no holder when none is valid.
DistrictCardQuery QueryDistrictCard(QWidget* parent, ISqlSession& session, const CardServiceLink& link,
                                    const std::string& cardNumber);

// Applies the discount of the holder to the dearest unpaid guests of the ticket, as many as today's
// limit still allows, after the operator agreed. True when guests were discounted.
bool ApplyDistrictCardDiscount(QWidget* parent, ISqlSession& session, const CardServiceLink& link,
                               const DistrictCardQuery& query, const DistrictCardHolder& holder,
                               const std::vector<CGuestFeeRow>& ticket);

/*
 * Builds the SQL text for the district card discount: counting today's card events by matching
 * their note, updating a guest's discount and name, finding a guest's user, and logging a use. The
 * count finds notes by the ': card/name;' layout that DistrictCardUseEvent writes, so the two must
 * keep that layout in step.
 */
#include "guest/districtcard/DistrictCardStatements.h"

#include "common/SqlText.h"
#include "guest/GuestEventCodes.h"
#include "guest/districtcard/LegacyHolderName.h"

namespace {

std::string NotePattern(const std::string& cardNumber, const std::string& name) {
    // Matches any note holding ': <card>/<name>;'. For example, card 123 and name Anna give '%:
    // 123/Anna;%', which finds the note 'Kártyaszám/név: 123/Anna; Kedvezmény: 10%'.
    return "'%: " + EscapeSqlLikeText(cardNumber) + "/" + EscapeSqlLikeText(name) + ";%'";
}

} // namespace

std::string DistrictCardEventCountStatement(unsigned event, const std::string& cardNumber,
                                            const std::string& holderName) {
    std::string condition = "`note` LIKE " + NotePattern(cardNumber, holderName);
    // A second pattern is ORed in only when the older spelling differs. The parentheses keep the
    // date and event conditions binding to both patterns.
    if (const std::string legacy = LegacyHolderName(holderName); legacy != holderName)
        condition = "(" + condition + " OR `note` LIKE " + NotePattern(cardNumber, legacy) + ")";
    // DATE(`time`)=DATE(NOW()) limits the count to rows of the server's current day.
    return "SELECT COUNT(*) FROM `eventlist` WHERE DATE(`time`)=DATE(NOW()) AND `event`=" +
           std::to_string(event) + " AND " + condition;
}

std::string DistrictCardGuestUpdate(std::uint32_t guestId, const std::string& percent,
                                    const std::string& holderName) {
    return "UPDATE `guests` SET `preferenceInPercent`='" + EscapeSqlString(percent) + "', `name`='" +
           EscapeSqlString(holderName) + "' WHERE `id`='" + std::to_string(guestId) + "'";
}

std::string DistrictCardGuestUserStatement(std::uint32_t guestId) {
    return "SELECT `userId` FROM `guests` WHERE `id`=" + std::to_string(guestId) + " LIMIT 1";
}

std::string DistrictCardUseEvent(std::uint32_t userId, std::uint32_t guestId, const std::string& cardNumber,
                                 const std::string& holderName, const std::string& percent) {
    return "INSERT INTO `eventlist` (`time`, `userId`, `event`, `note`, `guestId`) VALUES (NOW(), '" +
           std::to_string(userId) + "', '" + std::to_string(kEventDistrictCardUsed) +
           "', 'Kártyaszám/név: " + EscapeSqlString(cardNumber) + "/" + EscapeSqlString(holderName) +
           "; Kedvezmény: " + EscapeSqlString(percent) + "%', '" + std::to_string(guestId) + "')";
}

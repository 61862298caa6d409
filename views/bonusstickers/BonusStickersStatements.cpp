/*
 * Builds the bonus stickers view's statements as SQL text, with values escaped or quoted, and
 * checks a typed validity end before it may be written.
 */
#include "views/bonusstickers/BonusStickersStatements.h"

#include "common/DateTime.h"
#include "common/SqlText.h"
#include "views/frame/RowGuard.h"
#include "views/frame/SqlValues.h"

namespace {

// Each '0' stands for one digit and every other character must match exactly; the length, 19, is
// also the limit of the view's validity end editor.
constexpr std::string_view kDateTimePattern = "0000-00-00 00:00:00";

} // namespace

std::string BuildBonusStickersSelect() {
    return "SELECT `barcode`, `creator`, `creationTime`, `usingTime`, `ticketBarcode`, `unitsToGive`, "
           "`validTo`, `server` FROM `bonustickets` ORDER BY `creationTime` ASC";
}

std::string BuildBonusStickerDelete(const std::string& barcode) {
    return "DELETE FROM `bonustickets` WHERE `barcode`='" + EscapeSqlString(barcode) + "'";
}

std::string BuildBonusStickerValidToUpdate(const std::string& validTo, const std::string& barcode) {
    return "UPDATE `bonustickets` SET `validTo`='" + EscapeSqlString(validTo) + "' WHERE `barcode`='" +
           EscapeSqlString(barcode) + "'";
}

std::string BuildBonusStickerGuard(const std::string& barcode) {
    return BuildRowGuard("bonustickets", " WHERE `barcode`=" + QuotedText(barcode));
}

bool IsValidityEndText(std::string_view text) {
    if (text.size() != kDateTimePattern.size())
        return false;
    // Example: a 19-character text with a letter where the pattern has a '0', or a '/' where it
    // has a '-', returns false here before the calendar is asked.
    for (std::size_t index = 0; index < text.size(); ++index) {
        const bool digit = text[index] >= '0' && text[index] <= '9';
        if (kDateTimePattern[index] == '0' ? !digit : text[index] != kDateTimePattern[index])
            return false;
    }
    // The calendar decides the rest (month 13, 30 February, hour 24); the zero date is none.
    return ParseDateTime(text) != SYSTEMTIME{};
}

/*
 * Writes the SQL text for the firms table: the select, a check for users still naming a firm, and
 * the delete, insert and update of one firm. Insert and update walk the same field list, pairing
 * field i with value i, so the value array must follow that order.
 */
#include "views/firms/FirmsStatements.h"

#include "views/frame/SqlValues.h"

namespace {

constexpr std::array<const char*, 12> kFields = {"`name`",
                                                 "`VATNumber`",
                                                 "`bankAccountNumber`",
                                                 "`state`",
                                                 "`address`",
                                                 "`postalCode`",
                                                 "`phone`",
                                                 "`email`",
                                                 "`webPage`",
                                                 "`shortName`",
                                                 "`bonusUnitsByTerminal`",
                                                 "`bonusPerDay`"};

} // namespace

std::string BuildFirmsSelect() {
    // The columns after id follow the field list's order, and the view's row mapping reads them by
    // position.
    return "SELECT `id`, `name`, `VATNumber`, `bankAccountNumber`, `state`, `address`, `postalCode`, "
           "`phone`, "
           "`email`, `webPage`, `shortName`, `bonusUnitsByTerminal`, `bonusPerDay` FROM `firms` ORDER BY "
           "`id` "
           "ASC";
}

std::string BuildFirmReferenceCheck(std::uint32_t id) {
    // LIMIT 1 is enough, since only whether one referring user exists matters.
    return "SELECT * FROM `users` WHERE `firm`=" + QuotedNumber(id) + " LIMIT 1";
}

std::string BuildFirmDelete(std::uint32_t id) {
    return "DELETE FROM `firms` WHERE `id`=" + QuotedNumber(id);
}

std::string BuildFirmInsert(const FirmValues& values) {
    std::string fields;
    std::string texts;
    for (std::size_t index = 0; index < kFields.size(); ++index) {
        const char* separator = index == 0 ? "" : ", ";
        // For two fields this builds "`name`, `VATNumber`" and the matching quoted texts; the
        // separator is left out only before the first.
        fields += separator + std::string(kFields[index]);
        texts += separator + QuotedText(values[index]);
    }
    return "INSERT INTO `firms` (" + fields + ") VALUES (" + texts + ")";
}

std::string BuildFirmUpdate(const FirmValues& values, std::uint32_t id) {
    std::string assignments;
    for (std::size_t index = 0; index < kFields.size(); ++index) {
        assignments +=
            (index == 0 ? "" : ", ") + std::string(kFields[index]) + "=" + QuotedText(values[index]);
    }
    return "UPDATE `firms` SET " + assignments + " WHERE `id`=" + QuotedNumber(id);
}

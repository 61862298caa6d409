/*
 * Builds the black list's SQL texts, each picking its entry by the escaped, quoted plate.
 */
#include "views/lprblacklist/LprBlackListStatements.h"

#include "views/frame/RowGuard.h"
#include "views/frame/SqlValues.h"

std::string BuildLprBlackListSelect() {
    // The list is ordered by plate, and the note is read second for the comment column.
    return "SELECT `licensePlate`, `note` FROM `lprblacklist` ORDER BY `licensePlate` ASC";
}

std::string BuildLprBlackListDelete(const std::string& plate) {
    return "DELETE FROM `lprblacklist` WHERE `licensePlate`=" + QuotedText(plate);
}

std::string BuildLprBlackListGuard(const std::string& plate) {
    // The same guard text that the deletion section builds inline with BuildRowGuard.
    return BuildRowGuard("lprblacklist", " WHERE `licensePlate`=" + QuotedText(plate));
}

std::string BuildLprBlackListInsert(const std::string& plate, const std::string& note) {
    return "INSERT INTO `lprblacklist` (`licensePlate`, `note`) VALUES (" + QuotedText(plate) + ", " +
           QuotedText(note) + ")";
}

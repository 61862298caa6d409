/*
 * Builds the anti-passback report's single SQL query. The outside text is escaped before it is
 * spliced into the string literals.
 */
#include "views/antipassback/AntiPassbackStatements.h"

#include "common/SqlText.h"

std::string BuildAntiPassbackErrorsSelect(const std::string& outsideText) {
    const std::string outside = EscapeSqlString(outsideText);
    // The six columns are: user id and name, entered area id and name, stay area id and name. An
    // area id of 0 shows the outside text; a non-zero id with no matching area row shows '<n/a>'.
    return "SELECT DISTINCT u.id, u.name, u.enteredToArea, IF(u.enteredToArea, IFNULL(a1.name, '<n/a>'), '" +
           outside + "'), u.stayInArea, IF(u.stayInArea, IFNULL(a2.name, '<n/a>'), '" + outside +
           "') FROM `users` u LEFT JOIN `areas` a1 ON u.enteredToArea = a1.id LEFT JOIN `areas` a2 ON "
           "u.stayInArea = a2.id WHERE u.enteredToArea != u.stayInArea ORDER BY u.name ASC";
}

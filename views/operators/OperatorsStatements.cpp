/*
 * Builds the SQL text of the operators view: the list read, the choice-list reads, and the update,
 * insert and delete of an `installers` row. Every text value passes through EscapeSqlString inside
 * single quotes, and every number is quoted too. Credentials go to a server-side hashing call
 * rather than being hashed here. The update's optional pieces are shaped so that leaving any of
 * them out still gives a valid column list.
 */
#include "views/operators/OperatorsStatements.h"

#include "common/SqlText.h"

namespace {

std::string Quoted(std::uint32_t number) {
    return "'" + std::to_string(number) + "'";
}

std::string QuotedText(const std::string& text) {
    return "'" + EscapeSqlString(text) + "'";
}

// The escaped cell text becomes the argument of a function call inside the statement, so the
// hashing happens on the database server.
std::string HashedByServer(const std::string& ldapCell) {
    return "SRVHashPersonalData(" + QuotedText(ldapCell) + ")";
}

} // namespace

std::string BuildOperatorsSelect(const std::string& notDefined, std::uint32_t operatorFirmId,
                                 const std::string& filterSql) {
    const std::string none = EscapeSqlString(notDefined);
    // Both branches end in a WHERE, so the filter text can always be appended after it; e.g. firm
    // 5 gives " WHERE i.firmId='5' ".
    const std::string firmClause =
        operatorFirmId != 0 ? " WHERE i.firmId='" + std::to_string(operatorFirmId) + "' " : " WHERE 1 ";
    // MapRow reads these columns by position (0 id through 14 bus service name), so the two must
    // change together.
    return "SELECT DISTINCT i.id, i.name, IF(i.pass='', '', '*****'), IF(i.ldapUserName='', '', '*****'), "
           "i.userClientAsDefault, i.userId, IFNULL(u.name, '" +
           none + "'), i.firmId, IFNULL(f.name, '" + none +
           "'), i.rightTemplateId, i.columnWidths, i.language, i.note, i.busServiceId, IFNULL(b.name, '" +
           none +
           "') FROM `installers` i LEFT JOIN `users` u ON i.userId = u.id LEFT JOIN `firms` f ON i.firmId = "
           "f.id "
           "LEFT JOIN `busservices` b ON i.busServiceId = b.id " +
           firmClause + filterSql + " ORDER BY i.id ASC";
}

std::string BuildRightTemplatesSelect() {
    return "SELECT `id`, `name` FROM `righttemplates` ORDER BY `id`";
}

std::string BuildOperatorFirmsSelect() {
    return "SELECT `id`, `name` FROM `firms` ORDER BY `name` ASC";
}

std::string BuildBusServicesSelect() {
    return "SELECT `id`, `name` FROM `busservices` ORDER BY `name` ASC";
}

std::string LdapAssignment(bool edited, const std::string& ldapCell) {
    if (!edited)
        return {};
    // An emptied cell clears the stored name directly instead of hashing the empty text.
    if (ldapCell.empty())
        return "`ldapUserName`= '', ";
    // Each non-empty piece ends in ", " because the update places it just before
    // `userClientAsDefault`.
    return "`ldapUserName`=" + HashedByServer(ldapCell) + ", ";
}

std::string BuildOperatorUpdate(const OperatorValues& values, const std::string& ldapAssignment,
                                std::uint32_t id) {
    const std::string password = values.password ? "`pass`=" + QuotedText(*values.password) + ", " : "";
    // Unlike the password piece, this one begins with its comma, since it follows
    // `rightTemplateId` in the list.
    const std::string columnSettings =
        values.columnSettings ? ", `columnWidths`=" + QuotedText(*values.columnSettings) : "";
    return "UPDATE `installers` SET `name`=" + QuotedText(values.name) + ", " + password + ldapAssignment +
           "`userClientAsDefault`=" + Quoted(values.userClientAsDefault) +
           ", `userId`=" + Quoted(values.userId) + ", `firmId`=" + Quoted(values.firmId) +
           ", `rightTemplateId`=" + Quoted(values.rightTemplateId) + columnSettings +
           ", `language`=" + QuotedText(values.language) + ", `note`=" + QuotedText(values.note) +
           ", `busServiceId`=" + Quoted(values.busServiceId) + " WHERE `id`=" + Quoted(id);
}

std::string BuildOperatorInsert(const OperatorValues& values, const std::string& ldapCell) {
    const std::string ldap = ldapCell.empty() ? std::string("''") : HashedByServer(ldapCell);
    return "INSERT INTO `installers` (`name`, `pass`, `ldapUserName`, `userClientAsDefault`, `userId`, "
           "`firmId`, `rightTemplateId`, `columnWidths`, `language`, `note`, `busServiceId`) VALUES (" +
           QuotedText(values.name) + ", " + QuotedText(values.password.value_or("")) + ", " + ldap + ", " +
           Quoted(values.userClientAsDefault) + ", " + Quoted(values.userId) + ", " + Quoted(values.firmId) +
           ", " + Quoted(values.rightTemplateId) + ", " + QuotedText(values.columnSettings.value_or("")) +
           ", " + QuotedText(values.language) + ", " + QuotedText(values.note) + ", " +
           Quoted(values.busServiceId) + ")";
}

std::string BuildOperatorDelete(std::uint32_t id) {
    return "DELETE FROM `installers` WHERE `id`=" + Quoted(id);
}

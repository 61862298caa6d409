/*
 * Builds the department editor's SQL statement texts from plain numbers, every number written into
 * the text as a quoted decimal literal by one helper.
 */
#include "editors/departments/DepartmentStatements.h"

namespace {

// Writes the number in decimal between single quotes, so 42 becomes '42'; the text holds only
// digits, so no character inside it needs escaping.
std::string Quoted(std::uint32_t number) {
    return "'" + std::to_string(number) + "'";
}

} // namespace

std::string BuildValidatorUsersSelect(std::uint32_t operatorFirmId) {
    // A firm id of 0 adds no condition, so every user with a name is listed; firm 7 puts
    // `firm`='7' AND ahead of the name test.
    const std::string firm =
        operatorFirmId != 0 ? "`firm`=" + Quoted(operatorFirmId) + " AND " : std::string();
    return "SELECT `id`, `name` FROM `users` WHERE " + firm + "`name`!='' ORDER BY `name` ASC";
}

std::string BuildDepartmentValidatorsSelect(std::uint32_t departmentId) {
    return "SELECT v.userId, IFNULL(u.name, '<n/a>'), v.validatorLevel FROM `validators` v LEFT JOIN `users` "
           "u "
           "ON (u.id = v.userId) WHERE v.departmentId=" +
           Quoted(departmentId) + "ORDER BY u.name ASC";
}

std::string BuildValidatorsDelete(std::uint32_t departmentId) {
    return "DELETE FROM `validators` WHERE `departmentId`=" + Quoted(departmentId);
}

// All three values are quoted the same way, in the order of the column list.
std::string BuildValidatorInsert(std::uint32_t departmentId, std::uint32_t userId, std::uint32_t level) {
    return "INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES (" +
           Quoted(departmentId) + ", " + Quoted(userId) + ", " + Quoted(level) + ")";
}

/*
 * Builds the departments view's SQL texts, with ids and values written through QuotedNumber and
 * QuotedText.
 */
#include "views/departments/DepartmentsStatements.h"

#include "views/frame/SqlValues.h"

std::string BuildDepartmentsSelect(const std::string& filterSql) {
    // The left joins reach each department's validators and their users so the filter text can
    // test them without dropping departments that have none. DISTINCT folds one row per validator
    // back into one per department. "WHERE 1" lets the filter be empty or a chain of AND
    // conditions.
    return "SELECT DISTINCT d.id, d.name, d.mustValidate FROM `departments` d LEFT JOIN `validators` v ON "
           "(v.departmentId = d.id) LEFT JOIN `users` u ON (u.id = v.userId) WHERE 1 " +
           filterSql + " ORDER BY d.id ASC";
}

std::string BuildDepartmentReferenceCheck(std::uint32_t id) {
    return "SELECT * FROM `users` WHERE `department`=" + QuotedNumber(id) + " LIMIT 1";
}

std::string BuildDepartmentDelete(std::uint32_t id) {
    return "DELETE FROM `departments` WHERE `id`=" + QuotedNumber(id);
}

std::string BuildDepartmentInsert(const std::string& name, std::uint32_t mustValidate) {
    return "INSERT INTO `departments` (`name`, `mustValidate`) VALUES (" + QuotedText(name) + ", " +
           QuotedNumber(mustValidate) + ")";
}

std::string BuildDepartmentUpdate(const std::string& name, std::uint32_t mustValidate, std::uint32_t id) {
    return "UPDATE `departments` SET `name`=" + QuotedText(name) +
           ", `mustValidate`=" + QuotedNumber(mustValidate) + " WHERE `id`=" + QuotedNumber(id);
}

std::string BuildDepartmentWorktimeValidation(std::uint32_t mustValidate, std::uint32_t id) {
    // Only modified days still at 0 or at the all-ones marker change; any other validatedBy value
    // is left as it is.
    return "UPDATE worktimelist w SET w.validatedBy=" + std::string(mustValidate != 0 ? "4294967295" : "0") +
           " WHERE w.modifiedBy>0 AND w.validatedBy IN (0, 0xffffffff) AND (SELECT u.department FROM users u "
           "WHERE u.id=w.userId LIMIT 1)=" +
           QuotedNumber(id);
}

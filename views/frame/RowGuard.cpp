/*
 * Builds the locking existence check. Example: table "firms" with " WHERE `x`=1" gives "SELECT 1
 * FROM `firms` WHERE `x`=1 LIMIT 1 FOR UPDATE".
 */
#include "views/frame/RowGuard.h"

#include "views/frame/SqlValues.h"

std::string BuildRowGuard(std::string_view table, std::string_view whereClause) {
    return "SELECT 1 FROM `" + std::string(table) + "`" + std::string(whereClause) + " LIMIT 1 FOR UPDATE";
}

std::string BuildRowGuardById(std::string_view table, std::uint32_t id) {
    return BuildRowGuard(table, " WHERE `id`=" + QuotedNumber(id));
}

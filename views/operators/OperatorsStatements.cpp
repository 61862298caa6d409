#include "views/operators/OperatorsStatements.h"

#include "common/SqlText.h"

std::string BuildOperatorsSelect(const std::string& notDefined, std::uint32_t operatorFirmId,
                                 const std::string& filterSql) {
    const std::string none = EscapeSqlString(notDefined);
    const std::string firmClause =
        operatorFirmId != 0 ? " WHERE i.firmId='" + std::to_string(operatorFirmId) + "' " : " WHERE 1 ";
    return "SELECT DISTINCT i.id, i.name, i.pass, IF(i.ldapUserName='', '', '*****'), i.userClientAsDefault, "
           "i.userId, IFNULL(u.name, '" +
           none + "'), i.firmId, IFNULL(f.name, '" + none +
           "'), i.rightTemplateId, i.columnWidths, i.language, i.note, i.busServiceId, IFNULL(b.name, '" +
           none +
           "') FROM `installers` i LEFT JOIN `users` u ON i.userId = u.id LEFT JOIN `firms` f ON i.firmId = "
           "f.id "
           "LEFT JOIN `busservices` b ON i.busServiceId = b.id " +
           firmClause + filterSql;
}

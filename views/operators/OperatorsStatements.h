#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The operators (`installers` rows) by id, with their linked user, firm and bus service (notDefined
// names a missing one), only the operator's firm's for an operator bound to a firm (0 = none), and the
// filter. A password comes only as a marker of whether there is one ("*****" or empty), as the LDAP
// name does: the server keeps both as hashes.
std::string BuildOperatorsSelect(const std::string& notDefined, std::uint32_t operatorFirmId,
                                 const std::string& filterSql);
std::string BuildRightTemplatesSelect();
std::string BuildOperatorFirmsSelect();
std::string BuildBusServicesSelect();

// What an operator's row writes besides its LDAP name.
struct OperatorValues {
    std::string name;
    // The password typed in the list; none when it was not typed (the stored one stays).
    std::optional<std::string> password;
    std::uint32_t userClientAsDefault = 0;
    std::uint32_t userId = 0;
    std::uint32_t firmId = 0;
    std::uint32_t rightTemplateId = 0;
    // The column layout: the logged-in operator's own, for the own row only; none for every other row,
    // whose stored layout its operator's own saves keep up to date (a new row writes the cell's).
    std::optional<std::string> columnSettings;
    std::string language;
    std::string note;
    std::uint32_t busServiceId = 0;
};

// The LDAP name as the update sets it: nothing when its cell was not edited, else the name hashed by
// the server (an empty cell clears it).
std::string LdapAssignment(bool edited, const std::string& ldapCell);
std::string BuildOperatorUpdate(const OperatorValues& values, const std::string& ldapAssignment,
                                std::uint32_t id);
// A new operator; its password is written as typed (the server stores its hash), its LDAP name hashed
// by the server.
std::string BuildOperatorInsert(const OperatorValues& values, const std::string& ldapCell);
std::string BuildOperatorDelete(std::uint32_t id);

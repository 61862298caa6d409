#pragma once

#include <cstdint>
#include <string>

// The department editor's statements: its validators and the users who may be chosen as one.

// The users with a name, by name; for an operator bound to a firm (firm id not 0) only its users.
std::string BuildValidatorUsersSelect(std::uint32_t operatorFirmId);
// The department's validators: user id, user name ("<n/a>" for a user who is gone), level.
std::string BuildDepartmentValidatorsSelect(std::uint32_t departmentId);
std::string BuildValidatorsDelete(std::uint32_t departmentId);
std::string BuildValidatorInsert(std::uint32_t departmentId, std::uint32_t userId, std::uint32_t level);

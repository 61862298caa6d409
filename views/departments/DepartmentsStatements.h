#pragma once

#include <cstdint>
#include <string>

// The departments, with the filter on their validators.
std::string BuildDepartmentsSelect(const std::string& filterSql);
// A user still belongs to the department.
std::string BuildDepartmentReferenceCheck(std::uint32_t id);
std::string BuildDepartmentDelete(std::uint32_t id);
std::string BuildDepartmentInsert(const std::string& name, std::uint32_t mustValidate);
std::string BuildDepartmentUpdate(const std::string& name, std::uint32_t mustValidate, std::uint32_t id);
// The department's workers' modified, not yet validated worktime days follow its setting: waiting
// for validation (the all-ones marker) when it must validate, else not validated (0).
std::string BuildDepartmentWorktimeValidation(std::uint32_t mustValidate, std::uint32_t id);

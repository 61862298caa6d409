#pragma once

#include "common/RightFlags.h"

#include <cstdint>
#include <string>

// The right template editor's statements on `righttemplates` (templates 0 and 1 have no rows) and
// its check against the operators' `installers` rows.

// The table's templates, above the two fixed ones, by id: id, name.
std::string BuildTemplateListSelect();
// One template's masks: event-list columns, rights, edit rights.
std::string BuildTemplateMasksSelect(std::uint32_t templateId);
std::string BuildTemplateUpdate(std::uint32_t templateId, const std::string& name,
                                const RightTemplateMasks& masks);
// A new template: no name, every event-list column, no rights.
std::string BuildTemplateInsert();
// A row when some operator works under the template.
std::string BuildTemplateInUseSelect(std::uint32_t templateId);
std::string BuildTemplateDelete(std::uint32_t templateId);

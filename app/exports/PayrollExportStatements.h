#pragma once

#include "app/exports/ExportPeriod.h"
#include "app/exports/PayrollExportKind.h"

#include <cstdint>
#include <string>

// The statements of the payroll exports. The users exported are those with a payroll identifier,
// of the operator's firm when the operator belongs to one (firm id not 0), in ascending id order.

// One row with the number of users.
std::string ExportUserCountStatement(PayrollExportKind kind, std::uint32_t firmId);
// Per user its id, and for nexONBÉR and Novitax its identifier.
std::string ExportUserStatement(PayrollExportKind kind, std::uint32_t firmId);
// One row per worktime day of the user in the period, in date order; the fields are the export's own.
std::string ExportDayStatement(PayrollExportKind kind, const ExportPeriod& period, std::uint32_t userId);

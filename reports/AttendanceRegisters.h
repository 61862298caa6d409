#pragma once

#include "reports/AttendanceRegisterSheet.h"

#include <cstdint>
#include <string>

class ISqlSession;
struct ReportContext;
struct ReportPeriod;

// The attendance registers: a printable sheet per worker with time-attendance records in the period,
// each in a file of its own and all of them in one combined file, in the period's folder under
// "AttendaceRegister" below the report root; the folder is opened.
void WriteAttendanceRegistersWith(ReportContext& context);

// The three switches from `config`; a setting that cannot be read keeps its default.
RegisterSettings ReadRegisterSettings(ISqlSession& slot);
std::string RegisterWorkerStatement(const ReportContext& context);
std::string RegisterDayStatement(std::uint32_t workerId, const ReportPeriod& period);
std::string RegisterTotalStatement(std::uint32_t workerId, const ReportPeriod& period);
// "_AllAttendaceRegisters_<period with '_' for every blank>.html".
std::string CombinedRegisterFileName(const std::string& periodText);

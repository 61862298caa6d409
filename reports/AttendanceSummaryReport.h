#pragma once

#include "reports/AttendanceSummaryColumns.h"

#include <cstdint>
#include <string>

struct ReportContext;
struct ReportPeriod;

// The attendance summary: for every worker with time-attendance records in the period a file of its
// own ("<name> [<id>].html" or ".csv") in the period's folder under the report root, a line per day and
// a total line, with the duration columns the time-attendance view shows; the folder is opened.
void WriteAttendanceSummaryReportWith(ReportContext& context, const SummaryColumnsShown& shown, bool asCsv);

std::string SummaryWorkerStatement(const ReportContext& context);
std::string SummaryDayStatement(std::uint32_t workerId, const ReportPeriod& period);
std::string SummaryTotalStatement(std::uint32_t workerId, const ReportPeriod& period);

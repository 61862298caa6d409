#pragma once

#include <cstdint>
#include <string>

struct ReportContext;
struct ReportPeriod;

// The compact summary: one CSV file for the period ("CompactReports/<period>.csv" under the report
// root) with a line per worker, the worked hours of the period and a cell per date, and the legend of
// the record type codes beside it ("Jelmagyarázat.txt"); the folder is opened.
void WriteCompactSummaryReportWith(ReportContext& context, bool decimalComma);

std::string CompactDateStatement(const ReportPeriod& period);
std::string CompactWorkerStatement(const ReportContext& context);
std::string CompactDayStatement(std::uint32_t workerId, const ReportPeriod& period);

#pragma once

#include <string>
#include <string_view>

struct ReportContext;

// The statement of the workers who have time-attendance records in the period, as the attendance
// reports read them: "SELECT <columns> FROM `worktimelist` w" with the joins the list filter may use,
// the firm restriction right after WHERE, the period, the workers' validity, then the validator
// restriction and the list filter right before "GROUP BY w.userId ORDER BY <order>".
std::string WorkerStatement(const ReportContext& context, std::string_view columns, std::string_view order);

#pragma once

#include "common/SystemTime.h"

#include <string>

// The days an export covers: the dates of the main window's two period pickers, read when the export
// starts. Only the date parts count.
struct ExportPeriod {
    SYSTEMTIME from;
    SYSTEMTIME to;
};

// From the filter bar's snapshot; a picker that does not exist yet stands for today.
ExportPeriod CurrentExportPeriod();

// "YYYY-MM-DD", as the statements take a date.
std::string SqlDate(const SYSTEMTIME& date);

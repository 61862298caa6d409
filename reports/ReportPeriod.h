#pragma once

#include "common/FilterBarSnapshot.h"
#include "common/SystemTime.h"

#include <string>

// The period of a report: the dates and times of the main window's two period pickers, read when the
// report starts. The worker reports use the dates alone; the web reports the times of day too.
struct ReportPeriod {
    SYSTEMTIME from;
    SYSTEMTIME to;

    // "YYYY-MM-DD - YYYY-MM-DD": names folders and files, heads titles and total rows.
    std::string Text() const;
};

// From the filter bar's snapshot; a picker that does not exist yet stands for the clock's now.
ReportPeriod GetReportPeriod(const FilterBarSnapshot& snapshot);

// "YYYY-MM-DD", as a statement compares a date column (inclusive at both ends).
std::string ReportDate(const SYSTEMTIME& date);
// "YYYY-MM-DD 00:00:00" and "YYYY-MM-DD 23:59:59", as a statement compares a time-stamp column with the
// first and the last day of the period.
std::string ReportDayStart(const SYSTEMTIME& date);
std::string ReportDayEnd(const SYSTEMTIME& date);

/*
 * Turns the filter bar's picks into a report period and formats dates as "YYYY-MM-DD", optionally
 * with a time at the start or end of the day.
 */
#include "reports/ReportPeriod.h"

#include "common/DateTime.h"

#include <cstdio>

namespace {

SYSTEMTIME PickedOrNow(const SYSTEMTIME& picked) {
    // A year of 0 marks an unpicked date. Each end is replaced on its own, so a picked start can
    // pair with today as the end.
    if (picked.wYear != 0)
        return picked;
    SYSTEMTIME now;
    GetLocalDateTime(now);
    return now;
}

} // namespace

std::string ReportPeriod::Text() const {
    return ReportDate(from) + " - " + ReportDate(to);
}

ReportPeriod GetReportPeriod(const FilterBarSnapshot& snapshot) {
    return {PickedOrNow(snapshot.dateFrom), PickedOrNow(snapshot.dateTo)};
}

std::string ReportDate(const SYSTEMTIME& date) {
    char text[32];
    // For example, 2024-05-01 gives "2024-05-01", and ReportDayEnd then gives "2024-05-01
    // 23:59:59".
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(date.wYear),
                  static_cast<unsigned>(date.wMonth), static_cast<unsigned>(date.wDay));
    return text;
}

std::string ReportDayStart(const SYSTEMTIME& date) {
    return ReportDate(date) + " 00:00:00";
}

std::string ReportDayEnd(const SYSTEMTIME& date) {
    return ReportDate(date) + " 23:59:59";
}

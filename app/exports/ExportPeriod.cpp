/*
 * Turns the main window's two period pickers into the dates an export covers, and writes a date in
 * the form the statements take.
 */
#include "app/exports/ExportPeriod.h"

#include "common/CFilterBarState.h"
#include "common/DateTime.h"

#include <cstdio>

namespace {

SYSTEMTIME DateOrToday(const SYSTEMTIME& picked) {
    // A year of 0 marks a picker that has no date yet, and that picker stands for today's local
    // date.
    if (picked.wYear != 0)
        return picked;
    SYSTEMTIME today;
    GetLocalDateTime(today);
    return today;
}

} // namespace

ExportPeriod CurrentExportPeriod() {
    const FilterBarSnapshot snapshot = g_filterBarState.Read();
    return {DateOrToday(snapshot.dateFrom), DateOrToday(snapshot.dateTo)};
}

std::string SqlDate(const SYSTEMTIME& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(date.wYear),
                  static_cast<unsigned>(date.wMonth), static_cast<unsigned>(date.wDay));
    return text;
}

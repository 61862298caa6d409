/*
 * Formats the compact summary's CSV text. The header carries the period's dates, each worker line
 * has day cells under those dates, and the legend lists the record type codes. CompactDayCells
 * also adds up the worked minutes, which CompactWorkerLine writes as the period's hours.
 */
#include "reports/CompactSummaryLines.h"

#include "common/AbsenceCodes.h"
#include "common/CsvField.h"
#include "platform/core/NumberText.h"
#include "reports/ReportFormats.h"

#include <algorithm>

namespace {

enum DayField { kDate = 0, kWorkedMinutes = 1, kRecordType = 2 };

} // namespace

std::string FormatCompactHours(std::int64_t minutes, bool decimalComma) {
    // For example, 450 minutes gives 7.5 hours, written "7.500000", or "7,500000" with a decimal
    // comma.
    std::string text = plat::FormatFixed(static_cast<double>(minutes) / 60.0, 6);
    if (decimalComma)
        std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string CompactRecordTypeCode(int code) {
    return (code >= 0 && code <= 9 ? "T[ " : "T[") + std::to_string(code) + "]";
}

std::string CompactHeaderLine(const std::string& periodText, const std::vector<std::string>& dates) {
    std::string line = "Név;Azonosító;Dolgozó azonosító;" + periodText + ";";
    for (const std::string& date : dates)
        line += CsvField(date) + ";";
    return line + "\r\n";
}

std::string CompactDayCells(const std::vector<std::string>& dates, const std::vector<ResultRow>& days,
                            bool decimalComma, std::int64_t& totalMinutes) {
    std::string cells;
    std::size_t position = 0;
    for (const ResultRow& day : days) {
        // The walk only moves forward, so days must come in the date order of the list. With dates
        // d1, d2, d3 and days d1 (480 minutes) and d3 (0 minutes, type 4), the cells are
        // "8.000000;;T[ 4];".
        while (position < dates.size() && dates[position] != day.Text(kDate)) {
            cells += ";";
            ++position;
        }
        // A date missing from the list leaves the position at its end, where the cell is written.
        if (position < dates.size())
            ++position;
        const std::int32_t worked = day.Signed(kWorkedMinutes);
        // A day with no worked minutes shows its record type code instead and adds nothing to the
        // total.
        if (worked != 0) {
            cells += FormatCompactHours(worked, decimalComma);
            totalMinutes += worked;
        } else {
            cells += CompactRecordTypeCode(day.Signed(kRecordType));
        }
        cells += ";";
    }
    return cells;
}

std::string CompactWorkerLine(const CompactWorker& worker, std::int64_t totalMinutes, bool decimalComma,
                              const std::string& dayCells) {
    return CsvField(worker.name) + ";" + FormatRecordId(worker.id) + ";" + CsvField(worker.identifier) + ";" +
           FormatCompactHours(totalMinutes, decimalComma) + ";" + dayCells + "\r\n";
}

std::string CompactLegend() {
    std::string legend = "Jelmagyarázat (Időadat típusa):\r\n\r\n";
    for (const std::string_view name : g_absenceCodeNames) {
        // Each named entry becomes a line with "T" before it; codes without a name are left out.
        if (!name.empty())
            legend += "T" + std::string(name) + "\r\n";
    }
    return legend;
}

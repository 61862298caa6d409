#pragma once

#include "views/frame/ResultRow.h"

#include <cstdint>
#include <string>
#include <vector>

// The lines of the compact summary: one CSV line per worker with a cell per date of the period.

struct CompactWorker {
    std::uint32_t id = 0;
    std::string name;
    std::string identifier;
};

// Hours of the minutes with six decimals ("7.500000"); a decimal comma instead of the point on request.
std::string FormatCompactHours(std::int64_t minutes, bool decimalComma);
// "T[ 4]" for 0 to 9, "T[12]" and "T[-1]" for the others: the start of the record type's name.
std::string CompactRecordTypeCode(int code);

// "Név;Azonosító;Dolgozó azonosító;<period>;<date>;...;" and the line end.
std::string CompactHeaderLine(const std::string& periodText, const std::vector<std::string>& dates);

// A worker's cells, walked along the period's dates: each day row (date, worked minutes, record type)
// fills the cell of its date, skipped dates stay empty, and nothing follows the last day row. Adds the
// worked minutes of the written cells to `totalMinutes`.
std::string CompactDayCells(const std::vector<std::string>& dates, const std::vector<ResultRow>& days,
                            bool decimalComma, std::int64_t& totalMinutes);
// Name, id, identifier, the period's hours, then the day cells, and the line end.
std::string CompactWorkerLine(const CompactWorker& worker, std::int64_t totalMinutes, bool decimalComma,
                              const std::string& dayCells);

// The legend file: a line per record type that has a name.
std::string CompactLegend();

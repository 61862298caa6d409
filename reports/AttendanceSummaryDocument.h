#pragma once

#include "reports/AttendanceSummaryColumns.h"
#include "views/frame/ResultRow.h"

#include <cstdint>
#include <string>

class CLanguageTable;

// A worker of the attendance summary: a row of its worker statement.
struct SummaryWorker {
    std::uint32_t id = 0;
    std::string name;
    std::string costCenter;

    // "<name> [<id, ten digits>]": the file name, the heading and the first cell of every line.
    std::string Label() const;
};

// One worker's file of the attendance summary, composed as HTML and as CSV side by side: the header,
// a line per day, the total line.
class AttendanceSummaryDocument {
public:
    AttendanceSummaryDocument(const CLanguageTable& texts, const SummaryColumnsShown& shown,
                              SummaryWorker worker, std::string periodText);

    // A row of the day statement: date, weekend flag, arrival, departure, the seven durations, the
    // record type.
    void AddDay(const ResultRow& day);
    // The first row of the total statement: the seven sums.
    void AddTotals(const ResultRow& totals);

    std::string Html() const;
    std::string Csv() const;

private:
    void AddHeader();
    void AddCells(const std::vector<std::string>& cells, const std::vector<bool>& rightAligned);

    const CLanguageTable& m_texts;
    SummaryColumnsShown m_shown;
    SummaryWorker m_worker;
    std::string m_periodText;
    std::string m_html;
    std::string m_csv;
};

#pragma once

#include <optional>

// The load's progress notices: from the second row on, when the total is known, the percent of rows
// loaded, told each time it passes the last value told.
class CEventListProgress {
public:
    explicit CEventListProgress(int total) : m_total(total) {}
    // After a row was counted (`rows` counted so far): the percent to tell, if any.
    std::optional<int> AfterRow(int rows);
    // Seconds still to go after `rows` of the total when `elapsed` have passed.
    double RemainingSeconds(int rows, double elapsed) const;

private:
    int m_total;
    int m_shown = 0;
};

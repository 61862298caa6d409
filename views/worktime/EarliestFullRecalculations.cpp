/*
 * Keeps, per worker, the earliest non-zero date noted, found by a linear search over the entries.
 */
#include "views/worktime/EarliestFullRecalculations.h"

#include "common/DateTime.h"

#include <algorithm>

void EarliestFullRecalculations::Note(std::uint32_t userId, const SYSTEMTIME& date) {
    if (date == SYSTEMTIME{})
        return;
    const auto known = std::find_if(m_entries.begin(), m_entries.end(),
                                    [userId](const Entry& e) { return e.userId == userId; });
    if (known == m_entries.end())
        m_entries.push_back({userId, date});
    else if (CompareSystemTimes(&date, &known->date) < 0)
        known->date = date;
}

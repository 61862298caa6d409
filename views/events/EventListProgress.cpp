/*
 * Reports load progress as whole percentages that only rise, and estimates the time left from the
 * average time per row.
 */
#include "views/events/EventListProgress.h"

std::optional<int> CEventListProgress::AfterRow(int rows) {
    if (rows < 2 || m_total <= 0)
        return std::nullopt;
    // Computed in 64 bits so that rows times 100 cannot overflow; 3 rows of 8 give 37, which is
    // told only if it is above the last percent told.
    const int percent = static_cast<int>(static_cast<long long>(rows) * 100 / m_total);
    if (percent <= m_shown)
        return std::nullopt;
    m_shown = percent;
    return percent;
}

double CEventListProgress::RemainingSeconds(int rows, double elapsed) const {
    if (m_total <= 0 || rows < 0 || rows >= m_total)
        return 0.0;
    const double remaining = elapsed / (rows + 1) * m_total - elapsed;
    return remaining > 0.0 ? remaining : 0.0;
}

#pragma once

#include <array>

class CMyListCtrl;

// The seven duration columns the attendance summary shows when the time-attendance view shows them,
// in report order: balance, unjustified, pause, compensation, work time, lunch time, smoking time.
inline constexpr int kSummaryOptionalColumnCount = 7;

struct SummaryOptionalColumn {
    const char* headerKey;
    // The column's field in the day statement; the total statement has the sums in report order.
    int dayField;
    // The view's column that governs it.
    int viewColumnId;
};
extern const std::array<SummaryOptionalColumn, kSummaryOptionalColumnCount> kSummaryOptionalColumns;

using SummaryColumnsShown = std::array<bool, kSummaryOptionalColumnCount>;

// Which of the seven the main list shows: a column counts when the list has it, its width is not 0
// and it is not greyed.
SummaryColumnsShown ReadSummaryColumnsShown(const CMyListCtrl& mainList);

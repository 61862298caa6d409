/*
 * Decides which optional duration columns the attendance summary includes by looking at the main
 * list. kSummaryOptionalColumns ties each column to its caption key, its day statement field and
 * the list column that governs it. ReadSummaryColumnsShown turns the list's state into one flag
 * per entry, in the same order.
 */
#include "reports/AttendanceSummaryColumns.h"

#include "ui/list/CMyListCtrl.h"
#include "views/frame/ListColumnIds.h"

const std::array<SummaryOptionalColumn, kSummaryOptionalColumnCount> kSummaryOptionalColumns = {{
    {"report_5_balance", 4, WORKTIME_COL_BALANCE},
    {"report_5_unjustified", 5, WORKTIME_COL_UNJUSTIFIED},
    {"report_5_pause", 6, WORKTIME_COL_PAUSE},
    {"report_5_compensation", 7, WORKTIME_COL_COMPENSATION},
    {"report_5_workTime", 8, WORKTIME_COL_WORKTIME},
    {"report_5_lunchTime", 9, WORKTIME_COL_LUNCH_TIME},
    {"report_5_smokingTime", 10, WORKTIME_COL_SMOKING_TIME},
}};

SummaryColumnsShown ReadSummaryColumnsShown(const CMyListCtrl& mainList) {
    SummaryColumnsShown shown{};
    for (std::size_t index = 0; index < kSummaryOptionalColumns.size(); ++index) {
        // A negative index means the list lacks the column, which then counts as hidden.
        const int column = mainList.GetColumnIndexById(kSummaryOptionalColumns[index].viewColumnId);
        shown[index] =
            column >= 0 && mainList.GetColumnWidth(column) != 0 && !mainList.IsColumnGreyed(column);
    }
    return shown;
}

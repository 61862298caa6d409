#include "reports/AttendanceReports.h"

#include "reports/AttendanceRegisters.h"
#include "reports/AttendanceSummaryReport.h"
#include "reports/CompactSummaryReport.h"
#include "reports/ProgramReports.h"

void WriteAttendanceSummaryReport(CMyListCtrl& mainList, bool asCsv) {
    // The columns are read once, before the report starts, and hold for every worker.
    const SummaryColumnsShown shown = ReadSummaryColumnsShown(mainList);
    RunReport([&](ReportContext& context) { WriteAttendanceSummaryReportWith(context, shown, asCsv); });
}

void WriteCompactSummaryReport(int decimalCommaFlag) {
    RunReport([&](ReportContext& context) { WriteCompactSummaryReportWith(context, decimalCommaFlag != 0); });
}

void WriteAttendanceRegisters() {
    RunReport(WriteAttendanceRegistersWith);
}

#include "reports/AttendanceReports.h"

// The reports come with their own screens; until then the commands write nothing.
void WriteAttendanceSummaryReport(CMyListCtrl& /*mainList*/, bool /*asCsv*/) {}
void WriteCompactSummaryReport(int /*flag*/) {}
void WriteAttendanceRegisters() {}

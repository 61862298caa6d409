#pragma once

class CMyListCtrl;

// The time-attendance reports of the period in the main window's pickers, started from the
// computation button's menu. Each tells the operator of its own failures.
void WriteAttendanceSummaryReport(CMyListCtrl& mainList, bool asCsv);
void WriteCompactSummaryReport(int flag);
void WriteAttendanceRegisters();

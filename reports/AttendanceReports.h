#pragma once

class CMyListCtrl;

// The time-attendance reports of the period in the main window's pickers, started from the
// computation button's menu after the list filter was refreshed. Each tells the operator of its own
// failures in the message bar and opens the folder it wrote.

// The attendance summary, as CSV or HTML files, with the duration columns the main list shows.
void WriteAttendanceSummaryReport(CMyListCtrl& mainList, bool asCsv);
// The compact summary; a flag other than 0 writes hours with a decimal comma.
void WriteCompactSummaryReport(int decimalCommaFlag);
void WriteAttendanceRegisters();

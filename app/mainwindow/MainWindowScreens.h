#pragma once

#include "app/exports/PayrollExportKind.h"
#include "app/mainwindow/MainWindowDownload.h"
#include "app/panels/UnknownPlate.h"
#include "editors/ModalEditors.h"
#include "guest/GuestInfoRefresh.h"
#include "reports/AttendanceReports.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CMyListCtrl;
class CWRBClientDlg;
class QWidget;

// The screens that the main window's menus, buttons and timer open and that come with screens of
// their own: each is one call here. The main window holds them as a set that tests replace.

// The note dialog of a door opened or a ticket printed by hand: the doors offered (a door must be
// chosen) and the answer, nothing when the operator cancelled.
struct DoorNoteRequest {
    std::vector<std::uint32_t> doorIds;
    std::vector<std::string> doorTexts;
};
struct DoorNoteAnswer {
    std::uint32_t doorId = 0;
    std::string note;
};

// The operator's note into the event log (the actions menu), written with the person text.
void RunEventNote(QWidget* mainWindow, const std::string& person);
std::optional<DoorNoteAnswer> AskDoorNote(QWidget* mainWindow, const DoorNoteRequest& request);
// The plate popup, modal; true when the operator wants no more popups in this run.
bool ShowUnknownLicensePlatePopup(const UnknownPlate& plate);
void RunPayrollExport(QWidget* mainWindow, PayrollExportKind kind);
// Starts this program's own executable again, directly (no shell) and without arguments; false when
// it could not be started.
bool RestartProgram();

// Every screen as the program has it; tests replace some.
struct MainWindowScreens {
    std::function<void(QWidget*, const std::string&)> eventNote = RunEventNote;
    std::function<std::optional<DoorNoteAnswer>(QWidget*, const DoorNoteRequest&)> doorNote = AskDoorNote;
    std::function<bool(const UnknownPlate&)> licensePlatePopup = ShowUnknownLicensePlatePopup;
    std::function<std::optional<std::vector<std::string>>(QWidget*)> rightTemplateEditor =
        RunRightTemplateEditor;
    std::function<bool(QWidget*)> busServicesEditor = RunBusServicesEditor;
    std::function<void(QWidget*)> monthEndsEditor = RunWorktimeMonthEndsEditor;
    std::function<void(QWidget*)> ntakProgramEditor = RunNtakProgramEditor;
    std::function<WorktimeDayResult(QWidget*, const WorktimeDayRequest&)> worktimeDayEditor =
        RunWorktimeDayEditor;
    std::function<void(QWidget*, std::uint32_t, const std::string&)> firmParkingLotsEditor =
        RunFirmParkingLotsEditor;
    std::function<void(QWidget*, PayrollExportKind)> payrollExport = RunPayrollExport;
    std::function<void(CMyListCtrl&, bool)> attendanceSummaryReport = WriteAttendanceSummaryReport;
    std::function<void(int)> compactSummaryReport = WriteCompactSummaryReport;
    std::function<void()> attendanceRegisters = WriteAttendanceRegisters;
    std::function<void()> refreshGuestInfo = RefreshGuestInfoWindow;
    std::function<void(CWRBClientDlg&)> downloadUsers = DownloadUsersToControllers;
    // For the login of another operator after a logout.
    std::function<bool()> restartProgram = RestartProgram;
};

/*
 * Provides the menu entry points of the reports. Each one wraps a single report function in
 * RunReport, so every call gets a freshly built context with its own query sessions. Commands
 * whose reports show boxes capture the main window as their parent; the others ignore it. The
 * free-time pair and the users-inside pair share one function each and differ only in the flag
 * they pass.
 */
#include "reports/ReportMenuCommands.h"

#include "reports/AreaReport.h"
#include "reports/EventExport.h"
#include "reports/ExternalServerReport.h"
#include "reports/GuestReport.h"
#include "reports/GuestStatistics.h"
#include "reports/IReportHost.h"
#include "reports/IncomeSummary.h"
#include "reports/ParkingTicketLists.h"
#include "reports/ProgramReports.h"
#include "reports/ReportContext.h"
#include "reports/UsersInsideReport.h"
#include "reports/VehicleStatistics.h"
#include "reports/WebReports.h"
#include "reports/WorkersLastAccess.h"

void RunSumIncomings(QWidget* mainWindow) {
    // With Ctrl held: the summary of the payment rows the events view shows.
    RunReport([mainWindow](ReportContext& context) {
        // The rows are taken from the report host when the lambda runs, after the context is
        // built: the payment rows the events view shows at that moment.
        RunIncomesCommand(context, mainWindow, ReportHost().ListRows());
    });
}

void RunSumIncomingsByEmail(QWidget* /*mainWindow*/) {
    // Outside the events view the range is empty and the address gets "&&sendMail=1", as the server's
    // page has always been given it.
    RunReport([](ReportContext& context) {
        OpenWebReport(context, kWebReportIncomes, GetReportTimeRangeQuery(context) + "&sendMail=1",
                      OwnReport::kNone);
    });
}

void RunBonusParkingReport(QWidget* /*mainWindow*/) {
    // The command already has the shape RunReport calls, taking only the context, so it is passed
    // directly.
    RunReport(RunBonusParkingCommand);
}

void RunUserList(QWidget* /*mainWindow*/) {
    // false gives the plain list of users inside.
    RunReport([](ReportContext& context) { WriteUsersInsideReportWith(context, false); });
}

void RunFireAlarmUserList(QWidget* /*mainWindow*/) {
    // true gives the fire-alarm variant of the same list.
    RunReport([](ReportContext& context) { WriteUsersInsideReportWith(context, true); });
}

void RunWorkersLastAccess(QWidget* mainWindow) {
    RunReport([mainWindow](ReportContext& context) { WriteWorkersLastAccessWith(context, mainWindow); });
}

void RunParkingTicketListInFreeTime(QWidget* mainWindow) {
    // false lists the exits within the free time.
    RunReport(
        [mainWindow](ReportContext& context) { WriteParkingTicketListWith(context, mainWindow, false); });
}

void RunParkingTicketListOverFreeTime(QWidget* mainWindow) {
    // true lists the exits after the free time, each with the payment found for its ticket.
    RunReport(
        [mainWindow](ReportContext& context) { WriteParkingTicketListWith(context, mainWindow, true); });
}

void RunExternalServerReport(QWidget* mainWindow) {
    RunReport([mainWindow](ReportContext& context) { RunExternalServerReportCommand(context, mainWindow); });
}

void RunVehicleStatistics(QWidget* mainWindow) {
    RunReport([mainWindow](ReportContext& context) { RunVehicleStatisticsCommand(context, mainWindow); });
}

void RunAreaSumReport(QWidget* /*mainWindow*/) {
    // This report takes only the context, so no window is captured.
    RunReport(RunAreaReportCommand);
}

void RunGuestReport(QWidget* mainWindow) {
    RunReport([mainWindow](ReportContext& context) { RunGuestReportCommand(context, mainWindow); });
}

void RunCloseOpenedGuests(QWidget* mainWindow) {
    RunReport([mainWindow](ReportContext& context) { CloseOpenedGuestsWith(context, mainWindow); });
}

void RunGuestStatistics(QWidget* /*mainWindow*/) {
    // Passed directly; the statistics need no parent window.
    RunReport(WriteGuestStatisticsWith);
}

void RunEventExportToNexOnTime(QWidget* mainWindow) {
    RunReport([mainWindow](ReportContext& context) { RunEventExportCommand(context, mainWindow); });
}

#include "reports/ReportMenuCommands.h"

#include "reports/AreaReport.h"
#include "reports/ExternalServerReport.h"
#include "reports/ParkingTicketLists.h"
#include "reports/ProgramReports.h"
#include "reports/ReportContext.h"
#include "reports/UsersInsideReport.h"
#include "reports/VehicleStatistics.h"
#include "reports/WebReports.h"
#include "reports/WorkersLastAccess.h"

void RunSumIncomings(QWidget* /*mainWindow*/) {
    RunReport([](ReportContext& context) {
        OpenWebReport(context, kWebReportIncomes, GetReportTimeRangeQuery(context));
    });
}

void RunSumIncomingsByEmail(QWidget* /*mainWindow*/) {
    // Outside the events view the range is empty and the address gets "&&sendMail=1", as the server's
    // page has always been given it.
    RunReport([](ReportContext& context) {
        OpenWebReport(context, kWebReportIncomes, GetReportTimeRangeQuery(context) + "&sendMail=1");
    });
}

void RunBonusParkingReport(QWidget* /*mainWindow*/) {
    RunReport([](ReportContext& context) {
        OpenWebReport(context, kWebReportBonusParking, GetReportTimeRangeQuery(context));
    });
}

void RunUserList(QWidget* /*mainWindow*/) {
    RunReport([](ReportContext& context) { WriteUsersInsideReportWith(context, false); });
}

void RunFireAlarmUserList(QWidget* /*mainWindow*/) {
    RunReport([](ReportContext& context) { WriteUsersInsideReportWith(context, true); });
}

void RunWorkersLastAccess(QWidget* mainWindow) {
    RunReport([mainWindow](ReportContext& context) { WriteWorkersLastAccessWith(context, mainWindow); });
}

void RunParkingTicketListInFreeTime(QWidget* mainWindow) {
    RunReport(
        [mainWindow](ReportContext& context) { WriteParkingTicketListWith(context, mainWindow, false); });
}

void RunParkingTicketListOverFreeTime(QWidget* mainWindow) {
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
    RunReport(RunAreaReportCommand);
}

// The reports below come with their own screens; until then the commands do nothing.
void RunGuestReport(QWidget* /*mainWindow*/) {}
void RunCloseOpenedGuests(QWidget* /*mainWindow*/) {}
void RunEventExportToNexOnTime(QWidget* /*mainWindow*/) {}

#include "reports/ReportMenuCommands.h"

#include "reports/ProgramReports.h"
#include "reports/ReportContext.h"
#include "reports/WebReports.h"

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

// The reports below come with their own screens; until then the commands do nothing.
void RunUserList(QWidget* /*mainWindow*/) {}
void RunFireAlarmUserList(QWidget* /*mainWindow*/) {}
void RunWorkersLastAccess(QWidget* /*mainWindow*/) {}
void RunParkingTicketListInFreeTime(QWidget* /*mainWindow*/) {}
void RunParkingTicketListOverFreeTime(QWidget* /*mainWindow*/) {}
void RunGuestReport(QWidget* /*mainWindow*/) {}
void RunCloseOpenedGuests(QWidget* /*mainWindow*/) {}
void RunExternalServerReport(QWidget* /*mainWindow*/) {}
void RunVehicleStatistics(QWidget* /*mainWindow*/) {}
void RunEventExportToNexOnTime(QWidget* /*mainWindow*/) {}
void RunAreaSumReport(QWidget* /*mainWindow*/) {}

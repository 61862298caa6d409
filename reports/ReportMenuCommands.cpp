#include "reports/ReportMenuCommands.h"

// The reports come with their own screens; until then the commands do nothing.
void RunSumIncomings(QWidget* /*mainWindow*/) {}
void RunSumIncomingsByEmail(QWidget* /*mainWindow*/) {}
void RunBonusParkingReport(QWidget* /*mainWindow*/) {}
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

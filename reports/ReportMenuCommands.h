#pragma once

class QWidget;

// The report and export commands of the main window's menus. Each produces its report itself and
// tells the operator of its own failures; the main window is the parent of what it shows.
void RunSumIncomings(QWidget* mainWindow);
void RunSumIncomingsByEmail(QWidget* mainWindow);
void RunBonusParkingReport(QWidget* mainWindow);
void RunUserList(QWidget* mainWindow);
void RunFireAlarmUserList(QWidget* mainWindow);
void RunWorkersLastAccess(QWidget* mainWindow);
void RunParkingTicketListInFreeTime(QWidget* mainWindow);
void RunParkingTicketListOverFreeTime(QWidget* mainWindow);
void RunGuestReport(QWidget* mainWindow);
void RunCloseOpenedGuests(QWidget* mainWindow);
void RunGuestStatistics(QWidget* mainWindow);
void RunExternalServerReport(QWidget* mainWindow);
void RunVehicleStatistics(QWidget* mainWindow);
void RunEventExportToNexOnTime(QWidget* mainWindow);
void RunAreaSumReport(QWidget* mainWindow);

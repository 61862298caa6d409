#pragma once

class QWidget;

// The payroll and HR exports of the time-attendance popup (items 4 to 7), each for the period of the
// main window's two date pickers, on slot 0 of the UI thread's connection, with its progress and
// outcome in the message bar. The main window owns the folder dialog. Each runs to its end before
// returning.
void ExportToNexonber(QWidget* mainWindow);
void ExportToNovitax(QWidget* mainWindow);
void ExportToTopSoft(QWidget* mainWindow);
void ExportToKulcsBer(QWidget* mainWindow);

#include "app/MainWindowScreens.h"

#include <QCoreApplication>
#include <QProcess>

// The note, the plate popup and the payroll exports come with their own screens; until then they
// open nothing.
void RunEventNote(QWidget* /*mainWindow*/) {}

std::optional<DoorNoteAnswer> AskDoorNote(QWidget* /*mainWindow*/, const DoorNoteRequest& /*request*/) {
    return std::nullopt;
}

bool ShowUnknownLicensePlatePopup(const UnknownPlate& /*plate*/) {
    return false;
}

void RunPayrollExport(QWidget* /*mainWindow*/, PayrollExport /*kind*/) {}

bool RestartProgram() {
    // Without arguments: an "/auto_connect" of this run must not log the next operator in by itself.
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
}

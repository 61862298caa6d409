#include "app/MainWindowScreens.h"

#include "app/exports/PayrollExports.h"

#include <QCoreApplication>
#include <QProcess>

// The note and the plate popup come with their own screens; until then they open nothing.
void RunEventNote(QWidget* /*mainWindow*/) {}

std::optional<DoorNoteAnswer> AskDoorNote(QWidget* /*mainWindow*/, const DoorNoteRequest& /*request*/) {
    return std::nullopt;
}

bool ShowUnknownLicensePlatePopup(const UnknownPlate& /*plate*/) {
    return false;
}

void RunPayrollExport(QWidget* mainWindow, PayrollExport kind) {
    switch (kind) {
    case PayrollExport::Nexonber:
        ExportToNexonber(mainWindow);
        return;
    case PayrollExport::Novitax:
        ExportToNovitax(mainWindow);
        return;
    case PayrollExport::TopSoft:
        ExportToTopSoft(mainWindow);
        return;
    case PayrollExport::KulcsBer:
        ExportToKulcsBer(mainWindow);
        return;
    }
}

bool RestartProgram() {
    // Without arguments: an "/auto_connect" of this run must not log the next operator in by itself.
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
}

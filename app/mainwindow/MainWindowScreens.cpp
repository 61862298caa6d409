/*
 * Implements the default screens that the main window reaches through MainWindowScreens: the event
 * note and door note dialogs, both built on the record message form; the choice of payroll export
 * by kind; the modal unknown-plate popup; and the program restart. Each returns the operator's
 * answer or a success flag, and a cancel leads to nothing further.
 */
#include "app/mainwindow/MainWindowScreens.h"

#include "app/exports/PayrollExports.h"
#include "app/panels/CRecordMessageDlg.h"
#include "app/panels/CUnknownLicensePlatePopupDlg.h"
#include "app/panels/ManualDoorOpening.h"
#include "net/ServerConnections.h"
#include "platform/qt/IDialogRunner.h"

#include <QCoreApplication>
#include <QProcess>

void RunEventNote(QWidget* /*mainWindow*/, const std::string& person) {
    const std::optional<RecordMessageForm::Answer> answer = AskRecordMessage(RecordMessageForm());
    // A cancel writes no note.
    if (!answer)
        return;
    ShowServerWriteError(WriteOperatorNote(g_serverConnection, person, answer->note));
}

std::optional<DoorNoteAnswer> AskDoorNote(QWidget* /*mainWindow*/, const DoorNoteRequest& request) {
    RecordMessageForm form;
    form.SetChoiceRequired(true);
    // Ids and texts are paired by index; if one list is longer, its extra entries are left out.
    for (std::size_t index = 0; index < request.doorIds.size() && index < request.doorTexts.size(); ++index)
        form.AddEntry(request.doorTexts[index], request.doorIds[index]);
    const std::optional<RecordMessageForm::Answer> answer = AskRecordMessage(form);
    // A cancelled dialog, or an answer with no door chosen, gives nothing, so a note is never
    // returned without its door.
    if (!answer || !answer->entryId)
        return std::nullopt;
    return DoorNoteAnswer{*answer->entryId, answer->note};
}

void RunPayrollExport(QWidget* mainWindow, PayrollExportKind kind) {
    switch (kind) {
    case PayrollExportKind::kNexonber:
        ExportToNexonber(mainWindow);
        return;
    case PayrollExportKind::kNovitax:
        ExportToNovitax(mainWindow);
        return;
    case PayrollExportKind::kTopSoft:
        ExportToTopSoft(mainWindow);
        return;
    case PayrollExportKind::kKulcsBer:
        ExportToKulcsBer(mainWindow);
        return;
    }
}

bool ShowUnknownLicensePlatePopup(const UnknownPlate& plate) {
    CUnknownLicensePlatePopupDlg popup(plate);
    // The popup is initialised before it runs modally; PopupsOff is read after it closes.
    popup.OnInitDialog();
    plat::RunModal(popup);
    return popup.PopupsOff();
}

bool RestartProgram() {
    // Without arguments: an "/auto_connect" of this run must not log the next operator in by itself.
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
}

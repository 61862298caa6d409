/*
 * Runs the bus services editor modally without a parent and reports whether it ended with OK.
 */
#include "editors/ModalEditors.h"
#include "editors/busservices/CBusServicesDlg.h"
#include "platform/qt/IDialogRunner.h"

bool RunBusServicesEditor(QWidget* /*mainWindow*/) {
    CBusServicesDlg editor;
    editor.OnInitDialog();
    return plat::RunModal(editor) == plat::kIdOk;
}

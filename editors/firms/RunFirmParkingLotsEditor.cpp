#include "editors/ModalEditors.h"
#include "editors/firms/CFirmParkingLotsEditorDlg.h"
#include "platform/qt/IDialogRunner.h"

void RunFirmParkingLotsEditor(QWidget* /*mainWindow*/, std::uint32_t firmId, const std::string& firmName) {
    // Without a parent, as the editor has always been run.
    CFirmParkingLotsEditorDlg editor(firmId, firmName);
    editor.OnInitDialog();
    plat::RunModal(editor);
}

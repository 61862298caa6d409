#include "editors/ModalEditors.h"

#include "editors/ntakprograms/CNTAKPrograEditorDlg.h"
#include "editors/righttemplates/CRightTemplateEditorDlg.h"
#include "platform/qt/IDialogRunner.h"

std::optional<std::vector<std::string>> RunRightTemplateEditor(QWidget* /*mainWindow*/) {
    // Without a parent, as the editor has always been run.
    CRightTemplateEditorDlg editor;
    editor.OnInitDialog();
    plat::RunModal(editor);
    return editor.TemplateTexts();
}

// The editors below come with their own screens; until then their buttons open nothing.

bool RunBusServicesEditor(QWidget* /*mainWindow*/) {
    return false;
}

void RunWorktimeMonthEndsEditor(QWidget* /*mainWindow*/) {}

void RunNtakProgramEditor(QWidget* /*mainWindow*/) {
    // Without a parent, as the editor has always been run.
    CNTAKPrograEditorDlg editor;
    editor.OnInitDialog();
    plat::RunModal(editor);
}

WorktimeDayResult RunWorktimeDayEditor(QWidget* /*mainWindow*/, const WorktimeDayRequest& /*request*/) {
    return {};
}

void RunFirmParkingLotsEditor(QWidget* /*mainWindow*/, std::uint32_t /*firmId*/,
                              const std::string& /*firmName*/) {}

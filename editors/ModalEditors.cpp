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

void RunNtakProgramEditor(QWidget* /*mainWindow*/) {
    // Without a parent, as the editor has always been run.
    CNTAKPrograEditorDlg editor;
    editor.OnInitDialog();
    plat::RunModal(editor);
}

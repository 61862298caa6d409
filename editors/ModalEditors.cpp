#include "editors/ModalEditors.h"

#include "editors/righttemplates/CRightTemplateEditorDlg.h"
#include "platform/qt/IDialogRunner.h"

std::optional<std::vector<std::string>> RunRightTemplateEditor(QWidget* /*mainWindow*/) {
    // Without a parent, as the editor has always been run.
    CRightTemplateEditorDlg editor;
    editor.OnInitDialog();
    plat::RunModal(editor);
    return editor.TemplateTexts();
}

// The editor below comes with its own screen; until then its button opens nothing.

void RunNtakProgramEditor(QWidget* /*mainWindow*/) {}

/*
 * Entry points that build, initialize and run the two worktime editors modally. The day editor's
 * result is read from its WorktimeDay after the modal loop ends.
 */
#include "common/OperatorSession.h"
#include "editors/ModalEditors.h"
#include "editors/worktime/CWorktimeEditDlg.h"
#include "editors/worktime/CWorktimeMonthEndsEditorDlg.h"
#include "platform/qt/IDialogRunner.h"

WorktimeDayResult RunWorktimeDayEditor(QWidget* mainWindow, const WorktimeDayRequest& request) {
    // The operator's identity, rights and language table are taken from the globals at the moment
    // of the call.
    WorktimeDayOperator op{request.validatingUserId, g_operatorName, g_operatorPersonName, g_viewRights,
                           g_languageTableName};
    CWorktimeEditDlg editor(mainWindow, request.caption, request.day, request.userId, request.readOnly,
                            request.validated, std::move(op));
    editor.OnInitDialog();
    plat::RunModal(editor);
    const WorktimeDay& day = editor.Day();
    // The result is built from the day's modified, validation-changed, validated and must-validate
    // states.
    return {day.Modified(), day.ValidationChanged(), day.Validated(), day.MustValidate()};
}

void RunWorktimeMonthEndsEditor(QWidget* /*mainWindow*/) {
    // Without a parent, as the editor has always been run.
    CWorktimeMonthEndsEditorDlg editor;
    editor.OnInitDialog();
    plat::RunModal(editor);
}

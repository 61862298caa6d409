/*
 * Runs the save that ends an editing period, in a fixed order: an open cell editor stops it, the
 * column layout goes to the operator's row, and a pending relogin returns early. After that the
 * editor panels are hidden, and only when rows are changed or marked do they go through the view's
 * SaveSection, with a mailer built from the config mail settings.
 */
#include "views/frame/SaveFrame.h"

#include "common/SqlText.h"
#include "views/frame/CChangeNoticeMailer.h"
#include "views/frame/ColumnSettings.h"
#include "views/frame/IListRows.h"
#include "views/frame/IPrompter.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/MainListView.h"
#include "views/frame/SaveSection.h"
#include "views/frame/SaveTexts.h"

bool g_reloginPending = false;

namespace {

// The settings text is updated in memory first, so when the session cannot be opened the layout
// still reaches the next save.
void StoreOperatorLayout(SaveFrameInputs& inputs) {
    StoreColumnWidths(inputs.columnSettings, inputs.view, inputs.rows.ColumnWidthsString());
    StoreColumnOrder(inputs.columnSettings, inputs.view, inputs.rows.ColumnOrderString());
    // The operator's row is a courtesy: a failure keeps the layout for the next save.
    if (inputs.session.Open() != ISqlSession::OpenResult::kOpen)
        return;
    const SqlSessionCloser closer(inputs.session);
    inputs.session.Execute(BuildOperatorLayoutStatement(
        inputs.columnSettings, inputs.neighbours.VisibleWindowFlags(), inputs.operatorId));
}

} // namespace

std::string BuildOperatorLayoutStatement(const std::string& columnSettings, std::uint32_t visibleWindowFlags,
                                         std::uint32_t operatorId) {
    // The settings are escaped as an SQL string; both numbers are written inside quotes.
    return "UPDATE `installers` SET `columnWidths`='" + EscapeSqlString(columnSettings) +
           "', `visibleWindowFlags`='" + std::to_string(visibleWindowFlags) + "' WHERE `id`='" +
           std::to_string(operatorId) + "'";
}

bool StopForOpenCellEditor(IListRows& rows, IPrompter& prompter) {
    if (!rows.IsEditing())
        return false;
    prompter.Inform(kEditorOpenText, false);
    rows.FocusEditor();
    return true;
}

bool SavePendingEditsFrame(SaveFrameInputs& inputs) {
    if (StopForOpenCellEditor(inputs.rows, inputs.prompter))
        return false;
    // Before the first view there is no layout or section to store, so the caller may go on.
    if (inputs.view == kViewNone)
        return true;
    StoreOperatorLayout(inputs);
    // Set by an earlier save of the operator's own row: the logout's save stores the layout and
    // then returns without asking anything.
    if (g_reloginPending)
        return true;
    if (!inputs.neighbours.HideEditorPanels())
        return false;
    // With nothing changed or marked there is no question, and the mail settings are not read.
    if (inputs.rows.ChangedCount() + inputs.rows.MarkedCount() == 0)
        return true;
    CChangeNoticeMailer mailer(ReadMailSettings(inputs.session));
    // An empty sectionOf, or one giving nullptr, lets the view be left without writing the edits.
    const std::unique_ptr<SaveSection> section = inputs.sectionOf ? inputs.sectionOf(inputs.view) : nullptr;
    if (section == nullptr)
        return true;
    SaveContext context{inputs.session,  inputs.prompter,   inputs.rows,
                        inputs.messages, inputs.neighbours, mailer};
    return RunSaveSection(*section, context);
}

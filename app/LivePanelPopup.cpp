/*
 * Fills the live panel list's popup settings with English captions for insert, marking, discarding
 * changes, columns and report saving, with report saving switched on.
 */
#include "app/LivePanelPopup.h"

ListPopupSettings LivePanelListPopup() {
    ListPopupSettings popup;
    popup.insertText = "Insert";
    popup.markText = "Mark to delete";
    popup.dontSaveText = "Do not save changes";
    popup.saveReportEnabled = true;
    popup.saveReportText = "Save report to HTML file";
    popup.emptyReportText = "The report list is empty!";
    popup.saveDialogTitle = "Save report";
    popup.reportTitle = "Report list";
    popup.columnsMenuText = "Enable columns";
    popup.moveLeftMenuText = "Move column left";
    popup.moveRightMenuText = "Move column right";
    popup.resetColumnsText = "Reset column settings to default";
    return popup;
}

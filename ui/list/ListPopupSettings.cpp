/*
 * Fills the right-click menu settings for three kinds of list. Views take their texts from a
 * language lookup, while panels and the English lists use fixed texts. Any enabled flag not set
 * here stays false. As a result, panels and English lists offer no insert, mark or don't-save
 * commands, even though those texts are filled.
 */
#include "ui/list/ListPopupSettings.h"

#include <utility>

ListPopupSettings ListPopupSettings::ForView(const TextLookup& text, std::string_view titleKey,
                                             bool mayEdit) {
    ListPopupSettings settings;
    // All three row commands follow the one mayEdit flag; the report entry is on in every case.
    settings.insertEnabled = mayEdit;
    settings.insertText = text("popup_insert");
    settings.markEnabled = mayEdit;
    settings.markText = text("popup_markToDelete");
    settings.dontSaveEnabled = mayEdit;
    settings.dontSaveText = text("popup_dontSaveChanges");
    settings.saveReportEnabled = true;
    settings.saveReportText = text("popup_saveReportToHTML");
    settings.emptyReportText = text("popup_saveEmpty");
    // The save entry and the save dialog share one key, so they show the same text.
    settings.saveDialogTitle = text("popup_saveReportToHTML");
    // The report's title comes from the view's own key, not from a fixed popup key.
    settings.reportTitle = text(titleKey);
    settings.columnsMenuText = text("popup_enableColumns");
    settings.moveLeftMenuText = text("popup_moveColumnsLeft");
    settings.moveRightMenuText = text("popup_moveColumnsRight");
    settings.resetColumnsText = text("popup_resetColumnSettingsToDefault");
    return settings;
}

ListPopupSettings ListPopupSettings::ForPanel(std::string reportTitle) {
    ListPopupSettings settings;
    // These row texts are filled, but their enabled flags stay false, so the menu built from them
    // does not show them.
    settings.insertText = "Beszúrás";
    settings.markText = "Kijelölés törlésre";
    settings.dontSaveText = "Ne mentődjenek a változásai";
    settings.saveReportEnabled = true;
    settings.saveReportText = "Lista mentése HTML fájlba";
    settings.emptyReportText = "A lista üres!";
    settings.saveDialogTitle = "Lista mentése HTML fájlba";
    // The title is taken by value and moved in, so the caller's string is not copied a second
    // time.
    settings.reportTitle = std::move(reportTitle);
    settings.columnsMenuText = "Oszlopok megjelenítése";
    settings.moveLeftMenuText = "Move column left";
    settings.moveRightMenuText = "Move column right";
    settings.resetColumnsText = "Reset column settings to default";
    return settings;
}

// Only texts are set: saveReportEnabled stays false, so no report entry appears, although the
// report texts are filled.
ListPopupSettings ListPopupSettings::InEnglish() {
    ListPopupSettings popup;
    popup.insertText = "Insert";
    popup.markText = "Mark to delete";
    popup.dontSaveText = "Do not save changes";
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

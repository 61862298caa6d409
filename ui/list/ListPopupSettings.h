#pragma once

#include <functional>
#include <string>
#include <string_view>

// A language text by key; a key the table does not hold comes back as the key itself.
using TextLookup = std::function<std::string(std::string_view key)>;

// Which row commands a list's right-click menu offers, and every text of that menu and of the report
// it saves. Given to the list at the start of each fill.
struct ListPopupSettings {
    bool insertEnabled = false;
    std::string insertText;
    bool markEnabled = false;
    std::string markText;
    bool dontSaveEnabled = false;
    std::string dontSaveText;
    bool saveReportEnabled = false;
    std::string saveReportText;
    std::string emptyReportText; // shown when there is nothing to save
    std::string saveDialogTitle;
    std::string reportTitle; // the HTML page's title
    std::string columnsMenuText;
    std::string moveLeftMenuText;
    std::string moveRightMenuText;
    std::string resetColumnsText;

    // The settings of a main-list view: the row commands when the operator may edit the view, the
    // report always, and the language texts the views share; the view's title names the report.
    static ListPopupSettings ForView(const TextLookup& text, std::string_view titleKey, bool mayEdit);
    // The settings of a docked panel's list: no row commands, the report under the given title, and
    // the panels' fixed Hungarian texts.
    static ListPopupSettings ForPanel(std::string reportTitle);
    // The fixed English texts of the live panels' and the worktime day editor's lists; no report.
    static ListPopupSettings InEnglish();
};

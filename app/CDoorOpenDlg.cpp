/*
 * Builds the panel for opening doors by hand. It has no owner widget and holds a single list
 * control. PrepareDoorList resets the list with the panel's English popup texts, gives it one
 * column and appends one row per door. SetMainWindow only names the widget the panel docks
 * against.
 */
#include "app/CDoorOpenDlg.h"

#include "ui/list/CMyListCtrl.h"

QPointer<CDoorOpenDlg> g_doorOpenDlg;

namespace {

constexpr int kDoorColumnWidth = 416;
constexpr int kNoColumnId = -1;

// The door list's menu and report texts, which the panel has in English.
ListPopupSettings DoorListPopup() {
    // Insert, mark and don't-save texts are filled in alongside the report and column texts.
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

} // namespace

CDoorOpenDlg::CDoorOpenDlg()
    : CDockedPanel(nullptr, QSize(460, 320), DockCorner::TopRightUnderHeader),
      m_doors(new CMyListCtrl(this)) {
    m_doors->setGeometry(10, 30, 430, 240);
}

void CDoorOpenDlg::PrepareDoorList(const std::string& caption, const std::vector<std::string>& doors) {
    // The reset comes first, so calling PrepareDoorList again replaces the earlier column and rows
    // instead of adding to them.
    m_doors->Reset(DoorListPopup());
    m_doors->InsertColumnWithId(0, ListColumnDescription{caption, ColumnAlign::Left, kDoorColumnWidth},
                                kDoorColumnWidth, kNoColumnId);
    for (const std::string& door : doors)
        m_doors->InsertItem(m_doors->GetItemCount(), door);
}

CDoorOpenDlg::~CDoorOpenDlg() = default;

void CDoorOpenDlg::SetMainWindow(QWidget* mainWindow) {
    SetDockTarget(mainWindow);
}

/*
 * Builds a docked live panel with a "×" button in its top-right corner. The button is registered
 * under kIdClose and wired to hide the panel. The overridden OnClose does nothing. ListPopup
 * supplies the shared English popup texts for the panel's lists.
 */
#include "app/CLivePanel.h"

#include "ui/buttons/CSkinnedButton.h"

namespace {

constexpr int kCloseSize = 22;
constexpr int kCloseInset = 4;

} // namespace

CLivePanel::CLivePanel(QWidget* owner, QSize size)
    : CDockedPanel(owner, size, DockCorner::TopRightUnderHeader) {
    auto* close = new CSkinnedButton(QStringLiteral("×"), this);
    // The button is 22 pixels square and sits 4 pixels in from the top and right edges. On a
    // 300-wide panel its left edge is at 300 - 4 - 22 = 274.
    close->setGeometry(width() - kCloseInset - kCloseSize, kCloseInset, kCloseSize, kCloseSize);
    close->setAccessibleName(QStringLiteral("Bezárás"));
    // The button never takes keyboard focus.
    close->setFocusPolicy(Qt::NoFocus);
    RegisterItem(kIdClose, close);
    // Hiding keeps the panel object alive, so it can be shown again without being rebuilt.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

CLivePanel::~CLivePanel() = default;

ListPopupSettings CLivePanel::ListPopup() {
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

// An empty body, so closing through the base class leaves the panel as it is.
void CLivePanel::OnClose() {}

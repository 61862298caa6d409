#include "app/panels/CLivePanel.h"

#include "ui/buttons/CSkinnedButton.h"
#include "ui/list/CMyHeaderCtrl.h"

#include <algorithm>

namespace {

constexpr int kCloseSize = 22;
constexpr int kCloseInset = 4;

// Every live panel (UI thread only).
std::vector<CLivePanel*>& LivePanels() {
    static std::vector<CLivePanel*> panels;
    return panels;
}

} // namespace

CLivePanel::CLivePanel(QWidget* owner, QSize size, StackOrder stackOrder)
    : CDockedPanel(owner, size, DockCorner::TopRightUnderHeader), m_stackOrder(stackOrder) {
    auto* close = new CSkinnedButton(QStringLiteral("×"), this);
    close->setGeometry(width() - kCloseInset - kCloseSize, kCloseInset, kCloseSize, kCloseSize);
    close->setAccessibleName(QStringLiteral("Bezárás"));
    close->setFocusPolicy(Qt::NoFocus);
    RegisterItem(kIdClose, close);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    LivePanels().push_back(this);
}

CLivePanel::~CLivePanel() {
    std::erase(LivePanels(), this);
}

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

std::vector<QPoint> CLivePanel::StackedPlaces(const QRect& list, const std::vector<QSize>& sizes) {
    std::vector<QPoint> places;
    const int top = list.top() + CMyHeaderCtrl::kHeight;
    int right = list.right() + 1;
    int y = top;
    int columnWidth = 0;
    for (const QSize& size : sizes) {
        const bool columnFull = y != top && y + size.height() > list.bottom() + 1;
        if (columnFull && right - columnWidth - size.width() >= list.left()) {
            right -= columnWidth;
            y = top;
            columnWidth = 0;
        }
        places.emplace_back(right - size.width(), y);
        y += size.height();
        columnWidth = std::max(columnWidth, size.width());
    }
    return places;
}

QPoint CLivePanel::DockedPlace(const QRect& listOnScreen) const {
    std::vector<const CLivePanel*> before;
    for (const CLivePanel* panel : LivePanels()) {
        if (panel != this && panel->m_stackOrder < m_stackOrder && panel->DockTarget() == DockTarget() &&
            panel->isVisible() && panel->IsDocked())
            before.push_back(panel);
    }
    std::sort(before.begin(), before.end(),
              [](const CLivePanel* a, const CLivePanel* b) { return a->m_stackOrder < b->m_stackOrder; });
    std::vector<QSize> sizes;
    for (const CLivePanel* panel : before)
        sizes.push_back(panel->size());
    sizes.push_back(size());
    return StackedPlaces(listOnScreen, sizes).back();
}

void CLivePanel::showEvent(QShowEvent* event) {
    if (IsDocked())
        DockToMainList();
    CDockedPanel::showEvent(event);
}

void CLivePanel::OnClose() {}

/*
 * Keeps a registry of every live panel and stacks the docked ones against the main list. Each
 * panel joins the registry when built and leaves it when destroyed. When a docked panel is shown,
 * DockedPlace gathers the shown, docked panels with the same dock target and an earlier stack
 * order, and StackedPlaces lays their sizes out from the list's top-right corner; this panel takes
 * the last place.
 */
#include "app/panels/CLivePanel.h"

#include "ui/list/CMyHeaderCtrl.h"

#include <algorithm>

#include <QWidget>

namespace {

// Every live panel (UI thread only).
std::vector<CLivePanel*>& LivePanels() {
    // A function-local static, so it exists before the first panel registers.
    static std::vector<CLivePanel*> panels;
    return panels;
}

} // namespace

CLivePanel::CLivePanel(QWidget* owner, QSize size, StackOrder stackOrder)
    : CDockedPanel(owner, size, DockCorner::TopRightUnderHeader), m_stackOrder(stackOrder) {
    AddCloseButton();
    // Enter must stay inert on a live panel, so its "×" never holds the focus Enter would press.
    Item(kIdClose)->setFocusPolicy(Qt::NoFocus);
    IgnoreWindowClose();
    LivePanels().push_back(this);
}

CLivePanel::~CLivePanel() {
    std::erase(LivePanels(), this);
}

ListPopupSettings CLivePanel::ListPopup() {
    ListPopupSettings popup = ListPopupSettings::InEnglish();
    popup.saveReportEnabled = true;
    return popup;
}

std::vector<QPoint> CLivePanel::StackedPlaces(const QRect& list, const std::vector<QSize>& sizes) {
    std::vector<QPoint> places;
    // Stacking starts under the header, not at the list's top edge.
    const int top = list.top() + CMyHeaderCtrl::kHeight;
    int right = list.right() + 1;
    int y = top;
    int columnWidth = 0;
    for (const QSize& size : sizes) {
        // A new column starts only when the column already holds a panel, this one would pass the
        // bottom and there is room left of the last column; otherwise it stays below. Example:
        // right 999, bottom 599, stacking from y 20: a first 460×330 panel goes to (540, 20); a
        // second would end at 680, past 600, and 1000 − 460 − 460 = 80 ≥ left 0, so it goes to
        // (80, 20).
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
        // Hidden or undocked panels, and panels docked against another window, leave their place
        // free.
        if (panel != this && panel->m_stackOrder < m_stackOrder && panel->DockTarget() == DockTarget() &&
            panel->isVisible() && panel->IsDocked())
            before.push_back(panel);
    }
    // The registry keeps creation order, so the sort is what makes the stack order decide the
    // layout.
    std::sort(before.begin(), before.end(),
              [](const CLivePanel* a, const CLivePanel* b) { return a->m_stackOrder < b->m_stackOrder; });
    std::vector<QSize> sizes;
    for (const CLivePanel* panel : before)
        sizes.push_back(panel->PlacedSize());
    sizes.push_back(PlacedSize());
    // sizes always ends with this panel's own size, so back() is its place and is never taken from
    // an empty vector.
    return StackedPlaces(listOnScreen, sizes).back();
}

void CLivePanel::showEvent(QShowEvent* event) {
    // Docking again at each show places the panel among those open at that moment.
    if (IsDocked())
        DockToMainList();
    CDockedPanel::showEvent(event);
}

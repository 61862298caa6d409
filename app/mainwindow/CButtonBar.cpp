/*
 * Places the main window's view buttons as a grid of equal cells, either in rows or in columns.
 * Create stores the items and the cell size and dresses each button. The two size queries count
 * only visible items and give the block a layout would take, and FitsHorizontally compares them.
 * LayoutHorizontal or LayoutVertical then places the buttons, hides the invisible ones, chains
 * their tab order and remembers the block size for GetSize.
 */
#include "app/mainwindow/CButtonBar.h"

#include "ui/buttons/CToolButton.h"
#include "ui/controls/PlainToolTip.h"

#include <algorithm>

// Starts null; code using it needs the owner to have set it first.
CButtonBar* g_buttonBar = nullptr;

namespace {

// Rounds the quotient up: CeilDiv(7, 3) is 3 and CeilDiv(0, 3) is 0. Callers pass a per value of
// at least 1.
int CeilDiv(int count, int per) {
    return (count + per - 1) / per;
}

} // namespace

// The owner is not used. Items without a button are skipped, and items without a tooltip get their
// icon only.
void CButtonBar::Create(QWidget* /*owner*/, std::vector<CButtonBarItem> items, int itemWidth, int itemHeight,
                        int iconWidth, int iconHeight) {
    m_items = std::move(items);
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    for (const CButtonBarItem& item : m_items) {
        if (item.window == nullptr)
            continue;
        item.window->SetIcon(item.iconId, iconWidth, iconHeight);
        if (item.tooltip.empty())
            continue;
        SetPlainToolTip(*item.window, QString::fromStdString(item.tooltip));
        // The icon says nothing to a screen reader: the view's title names the button.
        item.window->setAccessibleName(QString::fromStdString(item.tooltip));
    }
}

const CButtonBarItem* CButtonBar::FirstVisibleItem() const {
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [](const CButtonBarItem& item) { return item.visible; });
    return found != m_items.end() ? &*found : nullptr;
}

// A null window never matches, even an item whose button is gone. A miss also returns 0, which
// cannot be told apart from the first item.
int CButtonBar::IndexOfWindow(const QWidget* window) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (window != nullptr && m_items[i].window == window)
            return static_cast<int>(i);
    }
    return 0;
}

int CButtonBar::VisibleCount() const {
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const CButtonBarItem& item) { return item.visible; }));
}

// With 48-pixel cells, a width of 200 fits 4 per row; 7 visible items need 2 rows, giving 192 by
// 96. Three items give 144 by 48, and none give 0 by 48.
QSize CButtonBar::GetRowLayoutSize(int width) const {
    const int count = VisibleCount();
    const int perRow = std::max(1, width / m_itemWidth);
    const int rows = CeilDiv(count, perRow);
    if (rows > 1)
        return {perRow * m_itemWidth, rows * m_itemHeight};
    return {count * m_itemWidth, m_itemHeight};
}

// With 48-pixel cells, a height of 100 fits 2 per column; 5 items need 3 columns, giving 144 by
// 96, while 2 items give 48 by 96.
QSize CButtonBar::GetColumnLayoutSize(int height) const {
    const int count = VisibleCount();
    // A window lower than one button still holds one per column (and never divides by zero).
    const int perColumn = std::max(1, height / m_itemHeight);
    const int columns = CeilDiv(count, perColumn);
    if (columns > 1)
        return {columns * m_itemWidth, perColumn * m_itemHeight};
    return {m_itemWidth, count * m_itemHeight};
}

// Compares the row block's height with the column block's width. For 5 items in a 200 by 100 area,
// rows are 96 high and columns 144 wide, so rows are chosen.
bool CButtonBar::FitsHorizontally(int width, int height) const {
    return GetRowLayoutSize(width).height() < GetColumnLayoutSize(height).width();
}

void CButtonBar::LayoutHorizontal(int x, int y, int width) {
    // The per-row count is worked out exactly as in GetRowLayoutSize, so the placed grid matches
    // the size stored next.
    Layout(x, y, std::max(1, width / m_itemWidth), true);
    m_size = GetRowLayoutSize(width);
    m_horizontal = true;
}

void CButtonBar::LayoutVertical(int x, int y, int height) {
    Layout(x, y, std::max(1, height / m_itemHeight), false);
    m_size = GetColumnLayoutSize(height);
    m_horizontal = false;
}

void CButtonBar::Layout(int x, int y, int perLine, bool rows) {
    int placed = 0;
    QWidget* previous = nullptr;
    for (const CButtonBarItem& item : m_items) {
        if (item.window == nullptr)
            continue;
        if (!item.visible) {
            item.window->hide();
            continue;
        }
        const int line = placed / perLine;
        const int position = placed % perLine;
        const int left = rows ? x + position * m_itemWidth : x + line * m_itemWidth;
        const int top = rows ? y + line * m_itemHeight : y + position * m_itemHeight;
        item.window->setGeometry(left, top, m_itemWidth, m_itemHeight);
        item.window->show();
        // The keyboard follows the bar's order.
        if (previous != nullptr)
            QWidget::setTabOrder(previous, item.window);
        // The tab chain links shown buttons only, in item order.
        previous = item.window;
        ++placed;
    }
}

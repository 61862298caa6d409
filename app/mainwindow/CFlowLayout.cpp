/*
 * Plans rows of widgets that stack upward from a bottom line. Add places each visible widget at
 * the current x of the newest row and wraps to a new row when the row's limit is passed. On each
 * wrap, every widget placed so far moves up by the height of the row just finished. The destructor
 * then moves each widget to its planned place, raised by the last row's height, which puts the
 * first row on top.
 */
#include "app/mainwindow/CFlowLayout.h"

#include <QWidget>

CFlowLayout::CFlowLayout(int x, int y, int width, int reserve, int horizontalGap, int verticalGap)
    : m_startX(x), m_currentX(x), m_currentY(y), m_rowLimit(width - reserve), m_fullWidth(width),
      m_horizontalGap(horizontalGap), m_verticalGap(verticalGap) {}

CFlowLayout::~CFlowLayout() {
    for (const Placed& placed : m_placed)
        placed.window->move(placed.x, placed.y - m_rowHeight);
}

void CFlowLayout::Add(QWidget* window, int extraGap, bool includeHidden) {
    if (window == nullptr || (!window->isVisibleTo(window->parentWidget()) && !includeHidden))
        return;
    const int width = window->width() + m_horizontalGap + extraGap;
    const int height = window->height() + m_verticalGap;
    // A wrap needs something already placed, so an overlong widget still gets a row of its own.
    // The first row's limit is width minus reserve, and later rows use the full width. Example:
    // width 500, reserve 100, widgets 150 wide with gaps: two fit in the first row (a third would
    // reach 450 > 400) and three in each later row.
    if (!m_placed.empty() && m_currentX - m_startX + width > m_rowLimit) {
        // A new row: the rows so far move up by the height of the row just finished.
        m_currentX = m_startX;
        for (Placed& placed : m_placed)
            placed.y -= m_rowHeight;
        m_rowHeight = 0;
        m_rowLimit = m_fullWidth;
    }
    // The total grows only by how far this widget's height exceeds the row's tallest so far, so
    // TotalHeight is the sum of the rows' heights, gaps included.
    if (height > m_rowHeight) {
        m_totalHeight += height - m_rowHeight;
        m_rowHeight = height;
    }
    m_placed.push_back({window, m_currentX, m_currentY});
    m_currentX += width;
}

QPoint CFlowLayout::PlannedPosition(const QWidget* window) const {
    for (const Placed& placed : m_placed) {
        if (placed.window == window)
            return {placed.x, placed.y - m_rowHeight};
    }
    return {};
}

void CFlowLayout::Shift(int dx, int dy) {
    for (Placed& placed : m_placed) {
        placed.x += dx;
        placed.y += dy;
    }
}

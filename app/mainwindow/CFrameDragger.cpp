/*
 * Decides from where a press lands whether a frameless window is sized from its edges or moved,
 * and hands that drag to the window manager when it accepts it. Otherwise the dragger tracks the
 * drag by hand: Press records the global press point and the window's geometry, Move recomputes
 * the geometry from the mouse's distance to that point, and Release ends the drag. EdgesAt serves
 * both the press and the hover cursor.
 */
#include "app/mainwindow/CFrameDragger.h"

#include <algorithm>

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

Qt::Edges CFrameDragger::EdgesAt(const QPoint& point, const QSize& windowSize, bool maximized) {
    Qt::Edges edges;
    if (maximized)
        return edges;
    // The grip square comes before the edge strips. Example: in an 800×600 window, a press at
    // (790, 590) lies in neither 4-pixel strip, yet it is within the 16-pixel grip and so takes
    // the right and bottom edges.
    if (point.x() >= windowSize.width() - kGripSize && point.y() >= windowSize.height() - kGripSize)
        return Qt::RightEdge | Qt::BottomEdge;
    if (point.x() < kEdgeWidth)
        edges |= Qt::LeftEdge;
    if (point.x() >= windowSize.width() - kEdgeWidth)
        edges |= Qt::RightEdge;
    if (point.y() < kEdgeWidth)
        edges |= Qt::TopEdge;
    if (point.y() >= windowSize.height() - kEdgeWidth)
        edges |= Qt::BottomEdge;
    return edges;
}

bool CFrameDragger::Press(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return false;
    const bool maximized = m_window.isMaximized();
    const QPoint point = m_window.mapFromGlobal(event.globalPosition().toPoint());
    m_edges = EdgesAt(point, m_window.size(), maximized);
    // A maximised window is neither moved nor sized, so the press goes on to the widget.
    if (maximized)
        return false;
    QWindow* handle = m_window.windowHandle();
    // The hand-made drag below is used only when there is no window handle or the platform turns
    // the system drag down.
    const bool byWindowManager =
        handle != nullptr &&
        (m_edges != Qt::Edges() ? handle->startSystemResize(m_edges) : handle->startSystemMove());
    if (byWindowManager)
        return true;
    m_dragging = true;
    m_pressGlobal = event.globalPosition().toPoint();
    m_pressGeometry = m_window.geometry();
    return true;
}

bool CFrameDragger::Move(const QMouseEvent& event) {
    if (!m_dragging)
        return false;
    m_window.setGeometry(DraggedGeometry(event.globalPosition().toPoint()));
    return true;
}

bool CFrameDragger::Release(const QMouseEvent& event) {
    if (!m_dragging || event.button() != Qt::LeftButton)
        return false;
    m_dragging = false;
    return true;
}

bool CFrameDragger::DoubleClick(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return false;
    // Any hand drag ends first, so moves after the window is restored or maximised do not drag it.
    m_dragging = false;
    if (m_window.isMaximized())
        m_window.showNormal();
    else
        m_window.showMaximized();
    return true;
}

Qt::CursorShape CFrameDragger::CursorAt(const QPoint& windowPoint) const {
    const Qt::Edges edges = EdgesAt(windowPoint, m_window.size(), m_window.isMaximized());
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Top left and bottom right share one diagonal.
        const bool left = edges.testFlag(Qt::LeftEdge);
        const bool top = edges.testFlag(Qt::TopEdge);
        return left == top ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

QRect CFrameDragger::DraggedGeometry(const QPoint& globalPosition) const {
    const QPoint delta = globalPosition - m_pressGlobal;
    QRect geometry = m_pressGeometry;
    if (m_edges == Qt::Edges()) {
        geometry.translate(delta);
        return geometry;
    }
    // Sizing keeps the window at least as large as its minimum size hint, and never smaller than
    // 128 by 64.
    const QSize minimum = m_window.minimumSizeHint().expandedTo(QSize(128, 64));
    if (m_edges & Qt::LeftEdge)
        geometry.setLeft(std::min(geometry.left() + delta.x(), geometry.right() - minimum.width() + 1));
    if (m_edges & Qt::RightEdge)
        geometry.setRight(std::max(geometry.right() + delta.x(), geometry.left() + minimum.width() - 1));
    if (m_edges & Qt::TopEdge)
        geometry.setTop(std::min(geometry.top() + delta.y(), geometry.bottom() - minimum.height() + 1));
    if (m_edges & Qt::BottomEdge)
        geometry.setBottom(std::max(geometry.bottom() + delta.y(), geometry.top() + minimum.height() - 1));
    return geometry;
}

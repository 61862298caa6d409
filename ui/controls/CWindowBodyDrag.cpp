/*
 * Moves or resizes a window dragged by its body. Press or PressToResize records the start. Move
 * waits for the drag distance, then asks the platform for a system move or resize; if that is not
 * done, it moves or resizes the window itself from the start geometry plus the cursor's offset.
 * Release ends the drag. The window's mouse handlers call them in that order.
 */
#include "ui/controls/CWindowBodyDrag.h"

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

bool CWindowBodyDrag::Press(QWidget& window, const QMouseEvent& event) {
    return PressToResize(window, event, {});
}

bool CWindowBodyDrag::PressToResize(QWidget& window, const QMouseEvent& event, Qt::Edges edges) {
    // Only the left button starts a drag. A false return leaves the event to the caller.
    if (event.button() != Qt::LeftButton)
        return false;
    m_pressed = true;
    m_dragging = false;
    m_edges = edges;
    m_pressedAt = event.globalPosition().toPoint();
    m_startGeometry = window.geometry();
    return true;
}

void CWindowBodyDrag::StartDrag(QWidget& window) {
    QWindow* handle = window.windowHandle();
    // No edges means a move. Once the system has taken the drag, m_pressed is cleared, so later
    // Move calls return false.
    if (handle != nullptr &&
        (m_edges == Qt::Edges() ? handle->startSystemMove() : handle->startSystemResize(m_edges))) {
        m_pressed = false; // the window manager's now, until the button is let go
        return;
    }
    m_dragging = true;
}

bool CWindowBodyDrag::Move(QWidget& window, const QMouseEvent& event) {
    if (!m_pressed)
        return false;
    // The button is no longer held because its release was not seen, so the drag ends.
    if (!event.buttons().testFlag(Qt::LeftButton)) {
        Release(); // the release went elsewhere
        return false;
    }
    const QPoint delta = event.globalPosition().toPoint() - m_pressedAt;
    if (!m_dragging) {
        // Below the drag distance nothing moves, but the event still counts as handled.
        if (delta.manhattanLength() < QApplication::startDragDistance())
            return true;
        StartDrag(window);
        if (!m_dragging)
            return true;
    }
    // The position always comes from the start geometry plus the total offset, not from the last
    // step.
    if (m_edges == Qt::Edges())
        window.move(m_startGeometry.topLeft() + delta);
    else
        window.setGeometry(ResizedGeometry(window, delta));
    return true;
}

void CWindowBodyDrag::Release() {
    m_pressed = false;
    m_dragging = false;
}

QRect CWindowBodyDrag::ResizedGeometry(const QWidget& window, QPoint delta) const {
    const QSize least = window.minimumSize();
    const QSize most = window.maximumSize();
    QRect geometry = m_startGeometry;
    if (m_edges.testFlag(Qt::RightEdge))
        geometry.setWidth(std::clamp(m_startGeometry.width() + delta.x(), least.width(), most.width()));
    if (m_edges.testFlag(Qt::BottomEdge))
        geometry.setHeight(std::clamp(m_startGeometry.height() + delta.y(), least.height(), most.height()));
    if (m_edges.testFlag(Qt::LeftEdge)) {
        const int width = std::clamp(m_startGeometry.width() - delta.x(), least.width(), most.width());
        // The right edge stays fixed. If the window starts at left 100, width 300 and right 399, a
        // delta of -50 gives width 350 and a new left edge of 50, within the minimum and maximum
        // sizes.
        geometry.setLeft(m_startGeometry.right() + 1 - width);
    }
    if (m_edges.testFlag(Qt::TopEdge)) {
        const int height = std::clamp(m_startGeometry.height() - delta.y(), least.height(), most.height());
        geometry.setTop(m_startGeometry.bottom() + 1 - height);
    }
    return geometry;
}

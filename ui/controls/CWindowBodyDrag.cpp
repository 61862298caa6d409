#include "ui/controls/CWindowBodyDrag.h"

#include <algorithm>

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

bool CWindowBodyDrag::Press(QWidget& window, const QMouseEvent& event) {
    return PressToResize(window, event, {});
}

bool CWindowBodyDrag::PressToResize(QWidget& window, const QMouseEvent& event, Qt::Edges edges) {
    if (event.button() != Qt::LeftButton)
        return false;
    QWindow* handle = window.windowHandle();
    if (handle != nullptr &&
        (edges == Qt::Edges() ? handle->startSystemMove() : handle->startSystemResize(edges)))
        return true;
    m_dragging = true;
    m_edges = edges;
    m_pressedAt = event.globalPosition().toPoint();
    m_startGeometry = window.geometry();
    return true;
}

bool CWindowBodyDrag::Move(QWidget& window, const QMouseEvent& event) const {
    if (!m_dragging)
        return false;
    const QPoint delta = event.globalPosition().toPoint() - m_pressedAt;
    if (m_edges == Qt::Edges())
        window.move(m_startGeometry.topLeft() + delta);
    else
        window.setGeometry(ResizedGeometry(window, delta));
    return true;
}

void CWindowBodyDrag::Release() {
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
        geometry.setLeft(m_startGeometry.right() + 1 - width);
    }
    if (m_edges.testFlag(Qt::TopEdge)) {
        const int height = std::clamp(m_startGeometry.height() - delta.y(), least.height(), most.height());
        geometry.setTop(m_startGeometry.bottom() + 1 - height);
    }
    return geometry;
}

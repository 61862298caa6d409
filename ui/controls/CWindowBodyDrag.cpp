#include "ui/controls/CWindowBodyDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

bool CWindowBodyDrag::Press(QWidget& window, const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return false;
    if (window.windowHandle() != nullptr && window.windowHandle()->startSystemMove())
        return true;
    m_dragging = true;
    m_offset = event.globalPosition().toPoint() - window.pos();
    return true;
}

bool CWindowBodyDrag::Move(QWidget& window, const QMouseEvent& event) const {
    if (!m_dragging)
        return false;
    window.move(event.globalPosition().toPoint() - m_offset);
    return true;
}

void CWindowBodyDrag::Release() {
    m_dragging = false;
}

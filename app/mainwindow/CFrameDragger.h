#pragma once

#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;

// Moves and sizes a frameless window from the free spots of its client area: a press near an edge or
// on the size grip sizes it, a press anywhere else moves it, and a double click maximises or
// restores it. The window manager does the moving and sizing where it offers that; elsewhere (no
// window manager, one without the protocol) the window follows the mouse itself.
class CFrameDragger {
public:
    // How near an edge a press sizes the window, and the size grip's square at the bottom right.
    static constexpr int kEdgeWidth = 4;
    static constexpr int kGripSize = 16;

    explicit CFrameDragger(QWidget& window) : m_window(window) {}

    // The edges a press at this point (window coordinates) takes hold of; none for a move.
    static Qt::Edges EdgesAt(const QPoint& point, const QSize& windowSize, bool maximized);

    // Each returns whether it used the event.
    bool Press(const QMouseEvent& event);
    bool Move(const QMouseEvent& event);
    bool Release(const QMouseEvent& event);
    bool DoubleClick(const QMouseEvent& event);
    // The cursor for a point while no button is held.
    Qt::CursorShape CursorAt(const QPoint& windowPoint) const;

    bool IsDraggingByHand() const { return m_dragging; }

private:
    QRect DraggedGeometry(const QPoint& globalPosition) const;

    QWidget& m_window;
    bool m_dragging = false;
    Qt::Edges m_edges;
    QPoint m_pressGlobal;
    QRect m_pressGeometry;
};

#pragma once

#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;

// Moves or sizes a frameless top-level window by a left press on its own body. Only a drag does: the
// move starts once the pressed mouse has gone the platform's drag distance, so that a click, however
// quick, never moves the window. The window manager moves it where it can (so it may snap and keep
// the window on screen); elsewhere the window follows the mouse, never smaller than its minimum size
// nor larger than its maximum.
class CWindowBodyDrag {
public:
    // False when the event is not a left press, so the caller passes it on.
    bool Press(QWidget& window, const QMouseEvent& event);
    // The same, sizing the window by the given edges.
    bool PressToResize(QWidget& window, const QMouseEvent& event, Qt::Edges edges);
    // False when no drag is pressed, so the caller passes the event on.
    bool Move(QWidget& window, const QMouseEvent& event);
    void Release();
    // A press waits for the mouse to move far enough to be a drag.
    bool IsPressed() const { return m_pressed; }

private:
    // Where the window lies when the mouse has moved by `delta` from the press.
    QRect ResizedGeometry(const QWidget& window, QPoint delta) const;
    // The press has become a drag: the window manager takes it over, or the window follows by hand.
    void StartDrag(QWidget& window);

    bool m_pressed = false;
    bool m_dragging = false;
    Qt::Edges m_edges;
    QPoint m_pressedAt;
    QRect m_startGeometry;
};

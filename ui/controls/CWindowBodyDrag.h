#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

// Moves a frameless top-level window by a left press on its own body. The window manager moves it
// where it can (so it may snap and keep the window on screen); elsewhere the window follows the mouse.
class CWindowBodyDrag {
public:
    // False when the event is not a left press, so the caller passes it on.
    bool Press(QWidget& window, const QMouseEvent& event);
    // False when no drag by hand is running, so the caller passes the event on.
    bool Move(QWidget& window, const QMouseEvent& event) const;
    void Release();

private:
    bool m_dragging = false;
    QPoint m_offset;
};

#pragma once

#include <QRect>

class QWidget;

namespace plat {

// Where a top-level window's top-left pixel lies on the screen. On X11 the server is asked: when a
// window manager moves and resizes a window in one step (maximising it), Qt may keep the position
// from before the move.
QPoint WindowScreenPosition(const QWidget& window);
// A widget's rectangle in screen coordinates, placed from its window's true position.
QRect ScreenRect(const QWidget& widget);

} // namespace plat

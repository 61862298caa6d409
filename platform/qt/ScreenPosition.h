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
// Qt can record a frameless window at the screen's corner once the window manager has mapped it
// elsewhere, while the widget keeps its true place; everything mapped to the screen from it (the
// lists of its combos, its tooltips, its place told to a screen reader) then lies at the corner.
// Where the two records differ, the window manager is asked once more for the place the window lies
// at, and its answer sets Qt right. Nothing is done where they agree or the X server cannot be asked.
void RelearnFramelessWindowPlace(QWidget& window);

} // namespace plat

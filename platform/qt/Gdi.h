#pragma once

#include "platform/core/Colorref.h"

#include <QRect>
#include <QString>

class QPainter;

namespace plat {

// Exact-pixel drawing in the manner of the classic device-context calls. Everything is built from
// integer rectangle fills: a pen would add a pixel to the right and bottom edges, and antialiasing
// would blend the edges, and the drawing rules fix single pixels.

// Fills width x height pixels from (x, y). Nothing for an empty or negative size.
void FillSolidRect(QPainter& painter, int x, int y, int width, int height, COLORREF colour);
void FillSolidRect(QPainter& painter, const QRect& rect, COLORREF colour);

// A one-pixel frame: the top and left edges in topLeft, the right and bottom edges in bottomRight.
// The top edge stops one pixel short of the right and the left edge one short of the bottom, so the
// top-right and bottom-left corner pixels carry the bottom-right colour.
void Draw3dRect(QPainter& painter, int x, int y, int width, int height, COLORREF topLeft,
                COLORREF bottomRight);
void Draw3dRect(QPainter& painter, const QRect& rect, COLORREF topLeft, COLORREF bottomRight);

// The pen colour that the text calls below draw with.
void SetTextColour(QPainter& painter, COLORREF colour);

// Text whose top-left corner is at (x, y). QPainter::drawText(QPoint) would put the baseline there.
void TextOutTop(QPainter& painter, int x, int y, const QString& text);

// One line centred horizontally and vertically in the rectangle (not clipped to it).
void DrawTextCentered(QPainter& painter, const QRect& rect, const QString& text);

} // namespace plat

/*
 * Builds each drawing from QPainter::fillRect on integer rectangles, with colours converted by
 * ToQColor; the text calls draw with the painter's current pen and font.
 */
#include "platform/qt/Gdi.h"

#include "platform/qt/QtColor.h"

#include <QFontMetrics>
#include <QPainter>

namespace plat {

void FillSolidRect(QPainter& painter, int x, int y, int width, int height, COLORREF colour) {
    if (width <= 0 || height <= 0)
        return;
    painter.fillRect(QRect(x, y, width, height), ToQColor(colour));
}

void FillSolidRect(QPainter& painter, const QRect& rect, COLORREF colour) {
    FillSolidRect(painter, rect.x(), rect.y(), rect.width(), rect.height(), colour);
}

void Draw3dRect(QPainter& painter, int x, int y, int width, int height, COLORREF topLeft,
                COLORREF bottomRight) {
    // Top spans width - 1, left height - 1, right and bottom their full length; for a 1 x 1
    // rectangle the first two calls get zero size, so only bottomRight shows.
    FillSolidRect(painter, x, y, width - 1, 1, topLeft);
    FillSolidRect(painter, x, y, 1, height - 1, topLeft);
    FillSolidRect(painter, x + width - 1, y, 1, height, bottomRight);
    FillSolidRect(painter, x, y + height - 1, width, 1, bottomRight);
}

void Draw3dRect(QPainter& painter, const QRect& rect, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(painter, rect.x(), rect.y(), rect.width(), rect.height(), topLeft, bottomRight);
}

void SetTextColour(QPainter& painter, COLORREF colour) {
    painter.setPen(ToQColor(colour));
}

void TextOutTop(QPainter& painter, int x, int y, const QString& text) {
    const QFontMetrics metrics(painter.font());
    // The box is the text's advance plus one pixel, by the font's line height; with AlignTop the
    // text's top lands on y, and TextDontClip keeps any overflow drawn.
    const QRect box(x, y, metrics.horizontalAdvance(text) + 1, metrics.height());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
}

void DrawTextCentered(QPainter& painter, const QRect& rect, const QString& text) {
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
}

} // namespace plat

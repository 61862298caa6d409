/*
 * A fixed-size widget that passes its painter and current size to a stored function on every
 * paint.
 */
#include "tests/ui/gallery/PaintedSample.h"

#include <QPainter>

PaintedSample::PaintedSample(QSize size, Painter painter, QWidget* parent)
    : QWidget(parent), m_painter(std::move(painter)) {
    setFixedSize(size);
}

void PaintedSample::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    m_painter(painter, size());
}

#pragma once

#include <functional>

#include <QWidget>

// A fixed-size square of the gallery that paints one look through a function, for the states a
// person cannot hold on screen (hover, pressed) all at once.
class PaintedSample : public QWidget {
public:
    using Painter = std::function<void(QPainter&, QSize)>;

    PaintedSample(QSize size, Painter painter, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter m_painter;
};

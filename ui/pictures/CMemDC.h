#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

// An off-screen 32-bit surface over a rectangle of a target: drawing goes into the surface with
// (0, 0) at the rectangle's top-left, and the whole surface is copied to the target at the rectangle
// when the object goes. It starts black, or with the target's pixels at the rectangle when the
// background is copied in; that needs a target whose pixels can be read, an image or a pixmap (on a
// window, paint the whole window through an outer CMemDC and nest this one in it).
class CMemDC {
public:
    CMemDC(QPainter& target, const QRect& rect, bool copyBackground);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    QPainter& Painter() { return m_painter; }
    QPainter* operator->() { return &m_painter; }

    // 4 bytes per pixel (blue, green, red, unused in memory order). Unlike a device-independent
    // bitmap the rows run top-down; Image().bytesPerLine() gives the stride.
    uchar* GetBits();
    QImage& Image() { return m_image; }
    const QRect& Rect() const { return m_rect; }

private:
    void CopyBackground();

    QPainter& m_target;
    QRect m_rect;
    QImage m_image;
    QPainter m_painter;
};

#pragma once

#include <string>

#include <QImage>

class QPainter;

// A bitmap of the program's resources kept ready for drawing (the logo printed on receipts), with a
// scale for drawing it. The scale is 1.0 after loading and after releasing.
class CBitmapHolder {
public:
    CBitmapHolder();
    ~CBitmapHolder();

    // Releases what it held, then loads the bitmap resource `resourceName` (":/bitmaps/<name>.png"
    // or ".bmp") in its own size. False when the program has no such bitmap.
    bool Load(const std::string& resourceName);
    void Release();

    bool IsLoaded() const { return !m_bitmap.isNull(); }
    int Width() const { return m_bitmap.width(); }
    int Height() const { return m_bitmap.height(); }
    const QImage& Bitmap() const { return m_bitmap; }
    float Scale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }

    // Sets the scale that makes the bitmap `width` pixels wide (1 for an empty bitmap).
    void ScaleToWidth(int width);
    // The bitmap's size times the scale, truncated.
    int ScaledWidth() const;
    int ScaledHeight() const;
    // Copies the whole bitmap, smoothly stretched to its scaled size, with its top-left corner at
    // (x, y). False when nothing could be copied: no bitmap, an empty scaled size or an idle painter.
    bool Draw(QPainter& painter, int x, int y) const;

private:
    QImage m_bitmap;
    float m_scale = 1.0f;
};

// The logo printed on receipts and slips, loaded at start-up.
extern CBitmapHolder g_ticketLogo;

#pragma once

#include <cstddef>
#include <string>

#include <QImage>
#include <QSize>

class QPaintDevice;
class QPainter;
class QRect;

// HIMETRIC (hundredths of a millimetre) sizes of a picture, as the picture loader reports them.
int HimetricToPixels(int himetric, int dotsPerInch);
int PixelsToHimetric(int pixels, int dotsPerInch);

// A picture loaded from memory or a file (camera snapshots, user photos, the ticket logo): JPEG,
// GIF, BMP or icon, recognised by content. It is drawn stretched into a rectangle, without keeping
// its aspect ratio. Each failure leaves its text in LastError() for the caller to show or log.
class CImage {
public:
    CImage();
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // From a copy of the bytes. The previous picture is kept when there are no bytes, and released
    // before a decoding that then fails.
    bool OpenMemory(const void* data, std::size_t size);
    // The same from a file's contents.
    bool OpenFile(const std::string& path);
    bool DrawImage(QPainter* dc, const QRect& rect);
    // The picture's size on the device at the device's resolution; (0, 0) without device or picture.
    QSize GetSizeInPixels(const QPainter* dc) const;
    QSize GetSizeInPixels(const QPaintDevice* device) const;
    void FreePicture();

    bool HasPicture() const { return !m_picture.isNull(); }
    // Width and height in HIMETRIC units, as at the screen's 96 dpi.
    QSize HimetricSize() const { return m_himetricSize; }
    const std::string& LastError() const { return m_lastError; }

private:
    enum class Decoded { Loaded, NotAPicture };
    Decoded Decode(const QByteArray& bytes);

    std::string m_lastError;
    QImage m_picture;
    QSize m_himetricSize;
};

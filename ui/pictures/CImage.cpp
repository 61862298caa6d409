/*
 * Loads pictures from memory or files into a QImage and keeps their size in HIMETRIC as at 96 dpi,
 * converting it back to pixels for a given device. OpenMemory and OpenFile each gather the whole
 * input into a QByteArray and pass it to Decode. Decode releases the old picture, chooses a reader
 * format only from the leading bytes, and records the size. Each failure stores a message naming
 * the method, plus the path for files, in m_lastError. DrawImage stretches the picture into a
 * rectangle on an active painter.
 */
#include "ui/pictures/CImage.h"

#include "platform/qt/DialogUnits.h"

#include <limits>
#include <new>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>

namespace {

// Bitmaps are reported at the screen resolution the pictures were made for.
constexpr int kPictureDotsPerInch = 96;
// One inch is 25.4 mm, which is 2540 hundredths of a millimetre.
constexpr int kHimetricPerInch = 2540;

// Only the formats the picture loader has always read, recognised by their first bytes, so that no
// other decoder ever sees data from a camera or the server.
const char* PictureFormat(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return "gif";
    if (bytes.startsWith("BM"))
        return "bmp";
    if (bytes.startsWith(QByteArray("\x00\x00\x01\x00", 4)))
        return "ico";
    // Any other data gets no format, so Decode rejects it before a reader is created.
    return nullptr;
}

// Builds "[CImage::OpenFile] <text> (\"<path>\")." so that every file error carries the path.
std::string InFile(const char* text, const std::string& path) {
    return std::string("[CImage::OpenFile] ") + text + " (\"" + path + "\").";
}

} // namespace

// For example, 2540 HIMETRIC at 96 dpi is 96 pixels.
int HimetricToPixels(int himetric, int dotsPerInch) {
    return plat::MulDiv(himetric, dotsPerInch, kHimetricPerInch);
}

// For example, 96 pixels at 96 dpi is 2540 HIMETRIC.
int PixelsToHimetric(int pixels, int dotsPerInch) {
    return plat::MulDiv(pixels, kHimetricPerInch, dotsPerInch);
}

CImage::CImage() = default;

CImage::~CImage() = default;

CImage::Decoded CImage::Decode(const QByteArray& bytes) {
    // The old picture goes first, so a failed decode leaves no picture and a zero HimetricSize.
    FreePicture();
    const char* format = PictureFormat(bytes);
    if (format == nullptr)
        return Decoded::NotAPicture;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The reader uses only the format picked from the leading bytes and never probes with other
    // decoders.
    reader.setDecideFormatFromContent(false);
    QImage picture;
    // Leading bytes that match but a body that fails to decode also give NotAPicture.
    if (!reader.read(&picture) || picture.isNull())
        return Decoded::NotAPicture;
    m_picture = picture;
    // The size is fixed at 96 dpi: 96 x 48 pixels give 2540 x 1270 HIMETRIC.
    m_himetricSize = QSize(PixelsToHimetric(picture.width(), kPictureDotsPerInch),
                           PixelsToHimetric(picture.height(), kPictureDotsPerInch));
    return Decoded::Loaded;
}

bool CImage::OpenMemory(const void* data, std::size_t size) {
    // Both argument checks return before Decode, so the previous picture stays loaded.
    if (data == nullptr) {
        m_lastError = "[CImage::OpenMemory] pImageData értéke NULL.";
        return false;
    }
    if (size == 0) {
        m_lastError = "[CImage::OpenMemory] dwImageDataSize értéke nulla.";
        return false;
    }
    QByteArray copy;
    try {
        // A size beyond what QByteArray can index takes the out-of-memory path rather than being
        // truncated by the cast.
        if (size > static_cast<std::size_t>(std::numeric_limits<qsizetype>::max()))
            throw std::bad_alloc();
        copy = QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
    } catch (const std::bad_alloc&) {
        m_lastError = "[CImage::OpenMemory] Nincs elég memória a kép betöltéséhez.";
        return false;
    }
    // The same message is used whether the format is unknown or the decode failed.
    if (Decode(copy) != Decoded::Loaded) {
        m_lastError = "[CImage::OpenMemory] A kép nem tölthető be.";
        return false;
    }
    return true;
}

bool CImage::OpenFile(const std::string& path) {
    // decodeName turns the local 8-bit path into a QString.
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = InFile("Az fájl nem nyitható meg", path);
        return false;
    }
    const qint64 size = file.size();
    // An empty file is rejected before any buffer is made, and the previous picture stays.
    if (size == 0) {
        m_lastError = InFile("Az fájl üres", path);
        return false;
    }
    QByteArray contents;
    try {
        // A failed allocation is caught here, so the load reports a message instead of throwing.
        contents.resize(static_cast<qsizetype>(size));
    } catch (const std::bad_alloc&) {
        m_lastError = InFile("Nincs elég memória a kép betöltéséhez", path);
        return false;
    }
    // A short read fails the whole load, and the previous picture is kept.
    if (file.read(contents.data(), size) != size) {
        m_lastError = InFile("A fájl nem olvasható", path);
        return false;
    }
    if (Decode(contents) != Decoded::Loaded) {
        m_lastError = InFile("A kép nem tölthető be", path);
        return false;
    }
    return true;
}

bool CImage::DrawImage(QPainter* dc, const QRect& rect) {
    if (dc == nullptr) {
        m_lastError = "[Cimage::DrawImage] Érvénytelen DeviceContext (pDC == NULL).";
        return false;
    }
    if (m_picture.isNull()) {
        m_lastError = "[Cimage::DrawImage] Nincs betöltve kép (gpPicture == NULL).";
        return false;
    }
    // An inactive painter is reported as a failed render, and nothing is drawn.
    if (!dc->isActive()) {
        m_lastError = "[Cimage::DrawImage] Kirajzolás sikertelen (gpPicture->Render()).";
        return false;
    }
    dc->drawImage(rect, m_picture);
    return true;
}

QSize CImage::GetSizeInPixels(const QPainter* dc) const {
    // A null painter gives a null device and so (0, 0).
    return GetSizeInPixels(dc != nullptr ? dc->device() : nullptr);
}

QSize CImage::GetSizeInPixels(const QPaintDevice* device) const {
    if (device == nullptr || m_picture.isNull())
        return QSize(0, 0);
    // Each axis uses the device's own logical dpi: 2540 x 1270 HIMETRIC on a 192 dpi device gives
    // 192 x 96 pixels.
    return QSize(HimetricToPixels(m_himetricSize.width(), device->logicalDpiX()),
                 HimetricToPixels(m_himetricSize.height(), device->logicalDpiY()));
}

void CImage::FreePicture() {
    m_picture = QImage();
    m_himetricSize = QSize();
}

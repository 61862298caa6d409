/*
 * Holds one resource bitmap and the scale it is drawn at. Load fills it from the resource tree,
 * and ScaleToWidth or SetScale set the scale. Draw paints it at the scaled size.
 */
#include "ui/pictures/CBitmapHolder.h"

#include <QFile>
#include <QPainter>

CBitmapHolder g_ticketLogo;

CBitmapHolder::CBitmapHolder() = default;

CBitmapHolder::~CBitmapHolder() = default;

bool CBitmapHolder::Load(const std::string& resourceName) {
    Release();
    // ".png" is tried before ".bmp" and the first existing file wins. A file that exists but does
    // not decode ends the search with false; the other suffix is not tried.
    for (const char* suffix : {".png", ".bmp"}) {
        const QString path =
            QStringLiteral(":/bitmaps/") + QString::fromStdString(resourceName) + QLatin1String(suffix);
        if (!QFile::exists(path))
            continue;
        QImage bitmap(path);
        if (bitmap.isNull())
            return false;
        m_bitmap = bitmap;
        return true;
    }
    return false;
}

void CBitmapHolder::Release() {
    m_bitmap = QImage();
    m_scale = 1.0f;
}

void CBitmapHolder::ScaleToWidth(int width) {
    // A bitmap 200 wide scaled to 150 gets 0.75, so a height of 100 is drawn as 75.
    m_scale = m_bitmap.width() == 0 ? 1.0f : static_cast<float>(width) / static_cast<float>(m_bitmap.width());
}

int CBitmapHolder::ScaledWidth() const {
    return static_cast<int>(static_cast<float>(m_bitmap.width()) * m_scale);
}

int CBitmapHolder::ScaledHeight() const {
    return static_cast<int>(static_cast<float>(m_bitmap.height()) * m_scale);
}

bool CBitmapHolder::Draw(QPainter& painter, int x, int y) const {
    const QRect target(x, y, ScaledWidth(), ScaledHeight());
    if (m_bitmap.isNull() || target.isEmpty() || !painter.isActive())
        return false;
    // Saving and restoring keeps the smooth-scaling hint from staying on the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_bitmap);
    painter.restore();
    return true;
}

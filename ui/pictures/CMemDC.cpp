#include "ui/pictures/CMemDC.h"

#include <QPixmap>

CMemDC::CMemDC(QPainter& target, const QRect& rect, bool copyBackground)
    : m_target(target), m_rect(rect), m_image(rect.size().expandedTo(QSize(0, 0)), QImage::Format_RGB32) {
    if (m_image.isNull())
        return;
    // A fresh image holds whatever the allocator left; the untouched pixels must be black.
    m_image.fill(Qt::black);
    if (copyBackground)
        CopyBackground();
    m_painter.begin(&m_image);
}

CMemDC::~CMemDC() {
    if (m_painter.isActive())
        m_painter.end();
    if (!m_image.isNull() && m_target.isActive())
        m_target.drawImage(m_rect.topLeft(), m_image);
}

uchar* CMemDC::GetBits() {
    return m_image.isNull() ? nullptr : m_image.bits();
}

void CMemDC::CopyBackground() {
    QPaintDevice* device = m_target.device();
    if (device == nullptr)
        return;
    // The rectangle is in the painter's coordinates; the pixels are read in the device's.
    const QRect source = m_target.deviceTransform().mapRect(m_rect);
    QImage background;
    if (device->devType() == QInternal::Image)
        background = static_cast<QImage*>(device)->copy(source);
    else if (device->devType() == QInternal::Pixmap)
        background = static_cast<QPixmap*>(device)->copy(source).toImage();
    if (background.isNull())
        return;
    QPainter painter(&m_image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, background);
}

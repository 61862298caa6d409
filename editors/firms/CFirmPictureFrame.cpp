/*
 * Holds one image and its file name and repaints whenever SetPicture changes them. Painting draws
 * the image fitted and centred by FitCentred inside a one-pixel border, or the name when the image
 * is null, then draws the black border. A left double click emits DoubleClicked.
 */
#include "editors/firms/CFirmPictureFrame.h"

#include "editors/firms/FirmPictures.h"

#include <QMouseEvent>
#include <QPainter>

CFirmPictureFrame::CFirmPictureFrame(QWidget* parent) : QWidget(parent) {}

void CFirmPictureFrame::SetPicture(const QImage& picture, const QString& fileName) {
    m_picture = picture;
    m_fileName = fileName;
    update();
}

void CFirmPictureFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // One pixel in from each side, so the border drawn last is never covered.
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (!m_picture.isNull()) {
        const PictureRect fitted = FitCentred({inside.x(), inside.y(), inside.width(), inside.height()},
                                              m_picture.width(), m_picture.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(fitted.x, fitted.y, fitted.width, fitted.height), m_picture);
    } else if (!m_fileName.isEmpty()) {
        painter.drawText(inside, Qt::AlignCenter | Qt::TextSingleLine, m_fileName);
    }
    painter.setPen(Qt::black);
    // The rectangle is shrunk by one, so its right and bottom lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CFirmPictureFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT DoubleClicked();
}

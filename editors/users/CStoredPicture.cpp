#include "editors/users/CStoredPicture.h"

#include "editors/users/UserEditorRules.h"
#include "net/CServerConnection.h"
#include "platform/core/UserPaths.h"

#include <QPainter>
#include <QTemporaryFile>

void CStoredPicture::Load(CServerConnection& connection, const std::string& name) {
    Clear();
    if (!connection.Connect())
        return;
    std::vector<std::uint8_t> bytes;
    if (!connection.DownloadServerFile(name, bytes))
        return;
    QImage image;
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size())))
        return;
    m_image = std::move(image);
    m_bytes = std::move(bytes);
}

void CStoredPicture::Clear() {
    m_image = QImage();
    m_bytes.clear();
}

void CStoredPicture::Draw(QPainter& painter, const QRect& frame) const {
    if (!IsHeld())
        return;
    const CoverPlace place = CoverCropPlace({frame.left(), frame.top(), frame.width(), frame.height()},
                                            m_image.width(), m_image.height());
    painter.save();
    painter.setClipRect(frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(place.left, place.top, place.width, place.height), m_image);
    painter.restore();
}

std::string CStoredPicture::WriteForViewer(const std::string& prefix) const {
    const std::string folder = plat::UserTempDir();
    if (!IsHeld() || folder.empty())
        return {};
    QTemporaryFile file(QString::fromStdString(folder + "/" + prefix + "-XXXXXX.jpg"));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    const auto size = static_cast<qint64>(m_bytes.size());
    if (file.write(reinterpret_cast<const char*>(m_bytes.data()), size) != size) {
        file.remove();
        return {};
    }
    file.close();
    return file.fileName().toStdString();
}

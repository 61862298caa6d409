/*
 * Holds one picture downloaded from the server's file store. Load replaces it only with bytes that
 * decode as an image, and Draw scales it to cover a frame. WriteForViewer copies the held bytes to
 * a temporary file and gives that same file again while the picture stays. Each file written is
 * listed, so the destructor can remove them all, including those of pictures replaced since.
 */
#include "editors/users/CStoredPicture.h"

#include "editors/users/UserEditorRules.h"
#include "net/CServerConnection.h"
#include "platform/core/UserPaths.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryFile>

CStoredPicture::~CStoredPicture() {
    for (const std::string& path : m_writtenFiles)
        QFile::remove(QString::fromStdString(path));
}

void CStoredPicture::Load(CServerConnection& connection, const std::string& name) {
    // Cleared first, so any failure below leaves nothing held rather than the previous picture.
    Clear();
    if (!connection.Connect())
        return;
    std::vector<std::uint8_t> bytes;
    if (!connection.DownloadServerFile(name, bytes))
        return;
    QImage image;
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size())))
        return;
    // Image and bytes are taken together only after decoding succeeded, so a written file always
    // matches what is drawn.
    m_image = std::move(image);
    m_bytes = std::move(bytes);
}

void CStoredPicture::Clear() {
    m_image = QImage();
    m_bytes.clear();
    m_viewerFile.clear();
}

void CStoredPicture::Draw(QPainter& painter, const QRect& frame) const {
    if (!IsHeld())
        return;
    const CoverPlace place = CoverCropPlace({frame.left(), frame.top(), frame.width(), frame.height()},
                                            m_image.width(), m_image.height());
    // Clip and render hint are saved and restored, leaving the caller's painter as it was.
    painter.save();
    painter.setClipRect(frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(place.left, place.top, place.width, place.height), m_image);
    painter.restore();
}

std::string CStoredPicture::WriteForViewer(const std::string& prefix) {
    const std::string folder = plat::UserTempDir();
    if (!IsHeld() || folder.empty())
        return {};
    // A file already written for this picture is given again as long as it still exists.
    if (!m_viewerFile.empty() && QFile::exists(QString::fromStdString(m_viewerFile)))
        return m_viewerFile;
    QTemporaryFile file(QString::fromStdString(folder + "/" + prefix + "-XXXXXX.jpg"));
    // Otherwise the file would be deleted when the QTemporaryFile goes out of scope; removal is
    // left to the destructor.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    const auto size = static_cast<qint64>(m_bytes.size());
    const bool buffered = file.write(reinterpret_cast<const char*>(m_bytes.data()), size) == size;
    // The bytes reach the file only as it closes: a full disk or a size limit shows there, and a cut
    // picture is neither opened nor given again.
    file.close();
    if (!buffered || file.error() != QFileDevice::NoError) {
        file.remove();
        return {};
    }
    m_viewerFile = file.fileName().toStdString();
    m_writtenFiles.push_back(m_viewerFile);
    return m_viewerFile;
}

#include "ui/pictures/CBitmapHolder.h"

#include <QFile>

CBitmapHolder g_ticketLogo;

CBitmapHolder::CBitmapHolder() = default;

CBitmapHolder::~CBitmapHolder() = default;

bool CBitmapHolder::Load(const std::string& resourceName) {
    Release();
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

/*
 * Looks up an icon by numeric id in the resource tree, trying .png before .ico, and renders it at
 * the requested size.
 */
#include "ui/pictures/IconResource.h"

#include <QFile>
#include <QIcon>

QPixmap LoadIconResource(int iconResourceId, int width, int height) {
    for (const char* suffix : {".png", ".ico"}) {
        const QString path = QStringLiteral(":/icons/%1").arg(iconResourceId) + QLatin1String(suffix);
        if (QFile::exists(path))
            return QIcon(path).pixmap(width, height);
    }
    return {};
}

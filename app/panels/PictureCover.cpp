/*
 * Finds the cover rectangle using 64-bit cross-multiplication, so the aspect ratios are compared
 * without division and large sizes cannot overflow int.
 */
#include "app/panels/PictureCover.h"

#include <cstdint>

QRect CoverRectangle(QSize picture, const QRect& area) {
    if (picture.isEmpty() || area.isEmpty())
        return area;
    const std::int64_t pictureWidth = picture.width();
    const std::int64_t pictureHeight = picture.height();
    // For a 400x300 picture in a 200x200 area: 200*300 = 60000 < 400*200 = 80000, so width =
    // 400*200/300 = 266 and the rectangle starts 33 px left of the area.
    if (static_cast<std::int64_t>(area.width()) * pictureHeight < pictureWidth * area.height()) {
        const int width = static_cast<int>(pictureWidth * area.height() / pictureHeight);
        return QRect(area.left() - (width - area.width()) / 2, area.top(), width, area.height());
    }
    const int height = static_cast<int>(pictureHeight * area.width() / pictureWidth);
    return QRect(area.left(), area.top() - (height - area.height()) / 2, area.width(), height);
}

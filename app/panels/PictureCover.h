#pragma once

#include <QRect>
#include <QSize>

// Where a picture is drawn to cover an area with its aspect ratio kept: it takes the area's height and
// overhangs left and right equally when the area is relatively narrower than the picture, else it
// takes the area's width and overhangs at the top and the bottom. What overhangs is cut off by the
// caller. An empty picture or area gives the area itself.
QRect CoverRectangle(QSize picture, const QRect& area);

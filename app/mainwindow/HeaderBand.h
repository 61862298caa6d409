#pragma once

#include "app/shell/WaveStripes.h"
#include "platform/core/Colorref.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>

// The main window's background and its 48-pixel header band: wave stripes, the logo at the right
// and the view's title with two shadows at the left.
inline constexpr COLORREF kMainWindowBackground = 0xA09080;
inline constexpr int kHeaderBandHeight = 48;
inline constexpr COLORREF kTitleFarShadow = 0x908070;
inline constexpr COLORREF kTitleNearShadow = 0x504840;

struct HeaderBandContent {
    QString title;
    QFont titleFont;
    // Blended by its own alpha; without it the program icon is drawn instead.
    QImage logo;
    QPixmap icon;
};

// The band as an image of the given width and the band's height.
QImage PaintHeaderBand(int width, const HeaderBandContent& content);
// The x where the title's painting ends: its far shadow, the rightmost of its three layers.
int HeaderTitleRight(const QString& title, const QFont& font);

// The size grip of a window that is not maximised: three groups of diagonal lines (two dark, one
// light) at the bottom-right corner; right and bottom are the client's width and height.
inline constexpr COLORREF kSizeGripDark = 0x404040;
inline constexpr COLORREF kSizeGripLight = 0xC0C0C0;
void PaintSizeGrip(QPainter& painter, int right, int bottom);

// The clock's text: a dark shadow one pixel right and down, then the text in white at the point.
inline constexpr COLORREF kClockShadow = 0x404040;
void PaintClockText(QPainter& painter, const QPoint& position, const QString& text);

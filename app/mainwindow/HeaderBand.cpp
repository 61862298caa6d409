/*
 * Paints the main window's header band into an image: the background with wave stripes, then a
 * logo blended in by its alpha or else an icon, then the title with two shadows. The stripes'
 * painter ends before the logo's pixels are written directly, and a new painter draws the icon and
 * text. It also gives the title's right edge, and paints the size grip and the clock text.
 */
#include "app/mainwindow/HeaderBand.h"

#include "app/shell/WaveStripes.h"
#include "common/ColourBlend.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/QtColor.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kIconSize = 32;
constexpr int kIconMargin = 8;

void BlendLogo(QImage& band, const QImage& logo) {
    const QImage source = logo.convertToFormat(QImage::Format_ARGB32);
    // The logo is centred vertically and kept the same distance from the right edge. Pixels
    // falling outside the band, as with a logo taller than the band, are skipped.
    const int margin = (kHeaderBandHeight - source.height()) / 2;
    const int left = band.width() - margin - source.width();
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const int bandX = left + x;
            const int bandY = margin + y;
            if (bandX < 0 || bandX >= band.width() || bandY < 0 || bandY >= band.height())
                continue;
            const QRgb pixel = source.pixel(x, y);
            // Each logo pixel's alpha is passed to BlendColors as the weight. The earlier
            // conversion to ARGB32 gives qAlpha a value for any logo format.
            band.setPixel(bandX, bandY,
                          plat::ToQRgb(BlendColors(plat::ColorrefFromQRgb(band.pixel(bandX, bandY)),
                                                   plat::ColorrefFromQRgb(pixel),
                                                   static_cast<unsigned>(qAlpha(pixel)))));
        }
    }
}

} // namespace

namespace {

constexpr QPoint kTitleFarShadowAt(21, 12);
constexpr QPoint kTitleNearShadowAt(9, 6);
constexpr QPoint kTitleAt(6, 3);

} // namespace

int HeaderTitleRight(const QString& title, const QFont& font) {
    // The far shadow lies furthest right of the three title drawings, so its x plus the text width
    // is the title's right edge.
    return title.isEmpty() ? 0 : kTitleFarShadowAt.x() + QFontMetrics(font).horizontalAdvance(title);
}

QImage PaintHeaderBand(int width, const HeaderBandContent& content) {
    // The width is at least 1, since a QImage of width 0 is null.
    QImage band(std::max(width, 1), kHeaderBandHeight, QImage::Format_RGB32);
    band.fill(plat::ToQColor(kMainWindowBackground));
    {
        QPainter painter(&band);
        PaintWaveStripes(painter, width, kHeaderBandHeight, kHeaderBandHeight / 2, kHeaderBandHeight / 2,
                         {kMainWindowBackground, kWaveStripeLight, kWaveStripeLighter, kWaveStripeLightest});
    }
    if (!content.logo.isNull())
        BlendLogo(band, content.logo);
    QPainter painter(&band);
    if (content.logo.isNull() && !content.icon.isNull())
        painter.drawPixmap(QRect(width - kIconMargin - kIconSize, kIconMargin, kIconSize, kIconSize),
                           content.icon);
    painter.setFont(content.titleFont);
    plat::SetTextColour(painter, kTitleFarShadow);
    plat::TextOutTop(painter, kTitleFarShadowAt.x(), kTitleFarShadowAt.y(), content.title);
    plat::SetTextColour(painter, kTitleNearShadow);
    plat::TextOutTop(painter, kTitleNearShadowAt.x(), kTitleNearShadowAt.y(), content.title);
    plat::SetTextColour(painter, RGB(255, 255, 255));
    plat::TextOutTop(painter, kTitleAt.x(), kTitleAt.y(), content.title);
    return band;
}

namespace {

// A 45-degree line from the start up and to the right, its last point left out as GDI does.
void DiagonalUp(QPainter& painter, int x, int y, int length, COLORREF colour) {
    for (int step = 0; step < length; ++step)
        plat::FillSolidRect(painter, x + step, y - step, 1, 1, colour);
}

} // namespace

void PaintSizeGrip(QPainter& painter, int right, int bottom) {
    constexpr int kInset = 3;
    for (int j = 0; j < 3; ++j) {
        // Every diagonal ends at column right - 4. For j = 0, lines of length 1, 2 and 3 start at
        // right - 4, right - 5 and right - 6, and each further j adds four to each length. Each
        // group is two dark lines, then a light one.
        DiagonalUp(painter, right - kInset - 4 * j - 1, bottom - 4, 4 * j + 1, kSizeGripDark);
        DiagonalUp(painter, right - kInset - 4 * j - 2, bottom - 4, 4 * j + 2, kSizeGripDark);
        DiagonalUp(painter, right - kInset - 4 * j - 3, bottom - 4, 4 * j + 3, kSizeGripLight);
    }
}

void PaintClockText(QPainter& painter, const QPoint& position, const QString& text) {
    // The shadow goes one pixel down and right first, so the white text is drawn over it.
    plat::SetTextColour(painter, kClockShadow);
    plat::TextOutTop(painter, position.x() + 1, position.y() + 1, text);
    plat::SetTextColour(painter, RGB(255, 255, 255));
    plat::TextOutTop(painter, position.x(), position.y(), text);
}

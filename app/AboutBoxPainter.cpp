/*
 * Paints the about box into an image in layers. Each column gets three vertical bands, split at
 * two rows that follow a cosine and a sine wave, and blended from the theme colour towards three
 * light colours by the column's share of the width. A gradient frame goes over the bands. An
 * optional picture is then alpha-blended pixel by pixel, horizontally centred at kAboutPictureTop.
 * Last come the title with its shadow, the build text at the top left and the notice at the bottom
 * right. The first painter is scoped so that it ends before the pixel blending reads the image and
 * writes to it.
 */
#include "AboutBoxPainter.h"

#include "ColourBlend.h"
#include "Gdi.h"
#include "GradientFrame.h"
#include "MainWindowGlobals.h"
#include "QtColor.h"
#include "ThemeColour.h"

#include <cmath>

#include <QPainter>

namespace {

constexpr int kFrameSteps = 4;
constexpr int kTitleShadowOffset = 3;
constexpr int kTextMargin = 10;

void PaintStripes(QPainter& painter, int width, int height) {
    for (int x = 0; x < width; ++x) {
        const AboutStripeRows rows = AboutStripeRowsOfColumn(x, width, height);
        // Goes from 0 at the first column towards 1 at the right edge, so each band's colour
        // shifts gradually across the width.
        const float factor = static_cast<float>(x) / static_cast<float>(width);
        plat::FillSolidRect(painter, x, 0, 1, rows.first,
                            BlendColorsByFactor(g_themeColour, kAboutStripeLight, factor));
        plat::FillSolidRect(painter, x, rows.first, 1, rows.second - rows.first,
                            BlendColorsByFactor(g_themeColour, kAboutStripeLighter, factor));
        plat::FillSolidRect(painter, x, rows.second, 1, height - rows.second,
                            BlendColorsByFactor(g_themeColour, kAboutStripeLightest, factor));
    }
}

// Each picture pixel over the painted background by the picture's own alpha (0 keeps the background).
void BlendPicture(QImage& box, const QImage& picture) {
    // The conversion gives the source a real alpha channel, so qAlpha reads the picture's own
    // transparency.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    // Centres the picture horizontally: a 400-wide box and a 100-wide picture give a left edge of
    // 150.
    const int left = (box.width() - source.width()) / 2;
    for (int y = 0; y < source.height(); ++y) {
        const int boxY = kAboutPictureTop + y;
        // Rows and columns that fall outside the box are skipped, so a picture larger than the box
        // is clipped rather than written out of range.
        if (boxY < 0 || boxY >= box.height())
            continue;
        for (int x = 0; x < source.width(); ++x) {
            const int boxX = left + x;
            if (boxX < 0 || boxX >= box.width())
                continue;
            const QRgb pixel = source.pixel(x, y);
            const COLORREF blended =
                BlendColors(plat::ColorrefFromQRgb(box.pixel(boxX, boxY)), plat::ColorrefFromQRgb(pixel),
                            static_cast<unsigned>(qAlpha(pixel)));
            box.setPixel(boxX, boxY, plat::ToQRgb(blended));
        }
    }
}

} // namespace

AboutStripeRows AboutStripeRowsOfColumn(int x, int width, int height) {
    // The first boundary makes 2.5 full cosine waves across the width and the second makes 1.25
    // sine waves, so the two rows cross each other.
    const float a = g_pi * 5.0f * static_cast<float>(x) / static_cast<float>(width);
    const float b = g_pi * 2.5f * static_cast<float>(x) / static_cast<float>(width);
    const int amplitude = height / 9;
    // Both rows swing by height/9 around height/3. For a height of 270 at column 0: the amplitude
    // is 30, first = 30 + 90 = 120 and second = 0 + 90 = 90.
    int first = static_cast<int>(std::cos(a) * static_cast<float>(amplitude)) + height / 3;
    int second = static_cast<int>(std::sin(b) * static_cast<float>(amplitude)) + height / 3;
    // The swap keeps first above second, so the middle band's height is never negative. In the
    // example above the result is {90, 120}.
    if (second < first)
        std::swap(first, second);
    return {first, second};
}

void PaintAboutBox(QImage& box, const AboutBoxContent& content) {
    const int width = box.width();
    const int height = box.height();
    {
        // This painter must end before BlendPicture runs, so the stripes and the frame are already
        // in the image when its pixels are read.
        QPainter painter(&box);
        PaintStripes(painter, width, height);
        DrawGradientFrame(painter, 0, 0, width, height, false, kAboutStripeLight, kFrameSteps,
                          kAboutStripeLighter, g_themeColour, false);
    }
    if (!content.picture.isNull())
        BlendPicture(box, content.picture);

    QPainter painter(&box);
    painter.setFont(content.titleFont);
    const QString title = QStringLiteral("Client");
    const QRect titleRect(0, kAboutTitleTop, width, height - kAboutTitleTop);
    // The shadow is drawn first, 3 pixels right and down, so the white title drawn after it covers
    // it except along that offset.
    plat::SetTextColour(painter, kAboutTitleShadow);
    painter.drawText(titleRect.translated(kTitleShadowOffset, kTitleShadowOffset),
                     Qt::AlignHCenter | Qt::AlignTop, title);
    plat::SetTextColour(painter, RGB(255, 255, 255));
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop, title);

    painter.setFont(content.textFont);
    plat::SetTextColour(painter, RGB(0, 0, 0));
    plat::TextOutTop(painter, kTextMargin, kTextMargin, content.buildText);
    // The notice mirrors the build text: the build text sits 10 pixels in from the top-left corner
    // and the notice sits 10 pixels in from the bottom-right corner.
    painter.drawText(QRect(0, 0, width - kTextMargin, height - kTextMargin), Qt::AlignRight | Qt::AlignBottom,
                     content.notice);
}

QString AboutNoticeText(const QString& buildYear) {
    // The build year fills the %1 placeholder of the fixed notice.
    return QStringLiteral("© %1 Korvanta. Minden jog fenntartva.").arg(buildYear);
}

/*
 * Paints the about box into a QImage in layers. First come the wave stripes and a gradient frame,
 * then the picture, alpha-blended pixel by pixel. On top go the title with its shadow, the build
 * text at the top left and the notice at the bottom right. The first painter is ended in its own
 * scope before BlendPicture works on the pixels directly, and a second painter then draws the
 * texts over the result.
 */
#include "app/shell/AboutBoxPainter.h"

#include "app/shell/WaveStripes.h"
#include "common/ColourBlend.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/QtColor.h"
#include "ui/ThemeColour.h"
#include "ui/buttons/GradientFrame.h"

#include <QPainter>

namespace {

constexpr int kFrameSteps = 4;
constexpr int kTitleShadowOffset = 3;
constexpr int kTextMargin = 10;

// Each picture pixel over the painted background by the picture's own alpha (0 keeps the background).
void BlendPicture(QImage& box, const QImage& picture) {
    // Converting to ARGB32 lets qAlpha read a real alpha value whatever format the picture came
    // in.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    // The picture is centred horizontally with its top at kAboutPictureTop. Pixels falling outside
    // the box are skipped, so a 300-wide picture in a 200-wide box starts at -50 and loses 50 px
    // on each side.
    const int left = (box.width() - source.width()) / 2;
    for (int y = 0; y < source.height(); ++y) {
        const int boxY = kAboutPictureTop + y;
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
    // Uses the same height/9 and height/3 as PaintAboutBox, so a height of 270 gives 30 and 90 in
    // both and the rows match the painted stripes.
    const WaveRows rows = WaveStripeRows(x, width, height / 9, height / 3);
    return {rows.first, rows.second};
}

void PaintAboutBox(QImage& box, const AboutBoxContent& content) {
    const int width = box.width();
    const int height = box.height();
    {
        QPainter painter(&box);
        PaintWaveStripes(painter, width, height, height / 9, height / 3,
                         {g_themeColour, kWaveStripeLight, kWaveStripeLighter, kWaveStripeLightest});
        DrawGradientFrame(painter, 0, 0, width, height, false, kWaveStripeLight, kFrameSteps,
                          kWaveStripeLighter, g_themeColour, false);
    }
    if (!content.picture.isNull())
        BlendPicture(box, content.picture);

    QPainter painter(&box);
    painter.setFont(content.titleFont);
    const QString title = QStringLiteral("Client");
    const QRect titleRect(0, kAboutTitleTop, width, height - kAboutTitleTop);
    // The shadow is drawn first, 3 px right and down, so the white title drawn next covers all of
    // it except the offset edge.
    plat::SetTextColour(painter, kAboutTitleShadow);
    painter.drawText(titleRect.translated(kTitleShadowOffset, kTitleShadowOffset),
                     Qt::AlignHCenter | Qt::AlignTop, title);
    plat::SetTextColour(painter, RGB(255, 255, 255));
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop, title);

    painter.setFont(content.textFont);
    plat::SetTextColour(painter, RGB(0, 0, 0));
    // The build text sits 10 px in from the top-left corner, and the notice is aligned 10 px in
    // from the bottom-right corner.
    plat::TextOutTop(painter, kTextMargin, kTextMargin, content.buildText);
    painter.drawText(QRect(0, 0, width - kTextMargin, height - kTextMargin), Qt::AlignRight | Qt::AlignBottom,
                     content.notice);
}

QString AboutNoticeText(const QString& buildYear) {
    // The build year replaces %1 in the fixed notice text.
    return QStringLiteral("© %1 Korvanta. Minden jog fenntartva.").arg(buildYear);
}

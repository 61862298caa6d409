/*
 * Pins down the pixel-exact output of the GDI-style drawing helpers on small RGB32 images. It also
 * checks that a COLORREF keeps red in its low byte when converted to and from Qt colours. Each
 * drawing test paints on a magenta canvas and turns the result into a map of letters, one per
 * pixel. A mismatch therefore shows as a wrong letter at a given row and column.
 */
#include "platform/qt/Gdi.h"

#include "platform/qt/QtColor.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// None of the drawings use this colour, so any pixel the helper left untouched maps to '-'.
constexpr COLORREF kBackground = RGB(255, 0, 255);

// Filled through ToQColor, the same conversion the helpers under test use.
QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(plat::ToQColor(kBackground));
    return image;
}

// One letter per pixel, through a legend of colours: what a pixel rule looks like on paper.
std::vector<std::string> PixelMap(const QImage& image, const std::vector<std::pair<char, COLORREF>>& legend) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            // '?' marks a pixel that matches no legend entry. When two entries share a colour the
            // later one wins, because the loop does not stop at the first match.
            char letter = '?';
            for (const auto& [symbol, colour] : legend) {
                const QRgb pixel = image.pixel(x, y);
                // Rebuilds the pixel as a COLORREF with RGB, so it compares directly against the
                // legend values.
                if (RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)) == colour)
                    letter = symbol;
            }
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(QtColor, KeepsRedInTheLowByte) {
    // A COLORREF read as 0xRRGGBB would come out as (0x56, 0x34, 0x12).
    const COLORREF colour = 0x00563412u;
    // In 0x00563412 the low byte 0x12 is red, 0x34 green and 0x56 blue. Converting through QRgb
    // and back must return the identical value.
    const QColor converted = plat::ToQColor(colour);
    EXPECT_EQ(converted.red(), 0x12);
    EXPECT_EQ(converted.green(), 0x34);
    EXPECT_EQ(converted.blue(), 0x56);
    EXPECT_EQ(plat::ToQRgb(colour), qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(plat::ToColorref(converted), colour);
    EXPECT_EQ(plat::ColorrefFromQRgb(qRgb(0x12, 0x34, 0x56)), colour);
}

TEST(Gdi, Draw3dRectGivesTheOuterCornersToTheBottomRightColour) {
    QImage image = Canvas(7, 6);
    {
        QPainter painter(&image);
        // At (1,1), 5 wide and 4 tall, the frame covers columns 1 to 5 and rows 1 to 4. The top
        // and left edges are light, but the top-right and bottom-left corners are dark, as the map
        // shows.
        plat::Draw3dRect(painter, 1, 1, 5, 4, RGB(255, 255, 255), RGB(0, 0, 0));
    }
    const std::vector<std::string> expected = {
        "-------", //
        "-LLLLD-", //
        "-L---D-", //
        "-L---D-", //
        "-DDDDD-", //
        "-------",
    };
    EXPECT_EQ(PixelMap(image, {{'-', kBackground}, {'L', RGB(255, 255, 255)}, {'D', RGB(0, 0, 0)}}),
              expected);
}

TEST(Gdi, FillSolidRectIsExactAndIgnoresEmptySizes) {
    QImage image = Canvas(4, 3);
    {
        QPainter painter(&image);
        // Antialiasing is on to show that FillSolidRect still fills whole pixels with no blended
        // edges.
        painter.setRenderHint(QPainter::Antialiasing, true);
        // A 2×1 rectangle at (1,1) covers only pixels (1,1) and (2,1). The zero-width and
        // negative-height calls after it must leave every pixel alone.
        plat::FillSolidRect(painter, 1, 1, 2, 1, RGB(10, 20, 30));
        plat::FillSolidRect(painter, 0, 0, 0, 3, RGB(0, 0, 0));
        plat::FillSolidRect(painter, 0, 0, 3, -1, RGB(0, 0, 0));
    }
    const std::vector<std::string> expected = {"----", "-xx-", "----"};
    EXPECT_EQ(PixelMap(image, {{'-', kBackground}, {'x', RGB(10, 20, 30)}}), expected);
}

// Rows of the image that hold any pixel other than the background.
std::pair<int, int> InkRows(const QImage& image) {
    // Both stay -1 when no pixel differs from the background, which the caller treats as nothing
    // drawn.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 0, 255)) {
                if (first < 0)
                    first = y;
                last = y;
                // One ink pixel is enough to mark the row, so the rest of it is skipped.
                break;
            }
        }
    }
    return {first, last};
}

TEST(Gdi, TextOutTopPlacesTheTextBelowTheGivenPoint) {
    QImage image = Canvas(80, 60);
    QFont font;
    font.setPixelSize(16);
    {
        QPainter painter(&image);
        painter.setFont(font);
        plat::SetTextColour(painter, RGB(0, 0, 0));
        // The top is at y=20. The accented capital reaches toward the top limit and the descender
        // toward the bottom, so all ink must fall between row 20 and 20 plus the font's cell
        // height.
        plat::TextOutTop(painter, 2, 20, QStringLiteral("ÉgX"));
    }
    const auto [first, last] = InkRows(image);
    // Stops the test here if nothing was drawn, since both rows would then be -1.
    ASSERT_GE(first, 0) << "nothing drawn";
    EXPECT_GE(first, 20) << "ink above the top line: the text was placed by its baseline";
    EXPECT_LT(last, 20 + QFontMetrics(font).height());
}

} // namespace

/*
 * Paints DrawGradientFrame into a QImage pre-filled with kUntouched and reads single pixels back
 * as COLORREF, so each test can tell painted pixels from skipped ones. Rings are counted from the
 * innermost, ring 0 in pure fill, outwards: with n steps, ring r lies n − 1 − r pixels in from the
 * border. The tests cover raised and sunken frames, frames without fill, and the step counts 7, 1
 * and 0.
 */
#include "ui/buttons/GradientFrame.h"

#include "platform/qt/QtColor.h"
#include "tests/ui/ScreenPixel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// Magenta equals none of the frame colours, so any pixel that still holds it was never painted.
constexpr COLORREF kUntouched = RGB(255, 0, 255);
constexpr COLORREF kFill = RGB(144, 160, 176);
constexpr COLORREF kLight = RGB(192, 200, 208);
constexpr COLORREF kShadow = RGB(96, 104, 112);

// Builds an image of exactly the frame's size and draws the frame at the origin, so image
// coordinates are frame coordinates.
QImage Frame(int width, int height, bool fill, int steps, bool sunken) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(plat::ToQColor(kUntouched));
    QPainter painter(&image);
    DrawGradientFrame(painter, 0, 0, width, height, fill, kFill, steps, kLight, kShadow, sunken);
    return image;
}

COLORREF At(const QImage& image, int x, int y) {
    return ScreenPixel(image, x, y);
}

// The panel look: 4 rings from the panel colour towards light and shadow. Each value is
// fill × (1 − t) + target × t with t = 0, 1/3, 2/3, 1 in single precision, truncated: ring 1's
// shadow red is 144 × 2/3 + 96 × 1/3 = 128 on paper but 127.99… in floats, so 127.
TEST(GradientFrame, RaisedRingsBlendFromTheFillOutwards) {
    const QImage image = Frame(20, 12, true, 4, false);
    const COLORREF topLeft[] = {kFill, RGB(160, 173, 186), RGB(176, 186, 197), kLight};
    const COLORREF bottomRight[] = {kFill, RGB(127, 141, 154), RGB(112, 122, 133), kShadow};
    for (int ring = 0; ring < 4; ++ring) {
        SCOPED_TRACE(ring);
        // With 4 steps, ring 0 lies 3 pixels in and ring 3 lies on the border; ring 1's top edge,
        // for example, is row 2.
        const int inset = 3 - ring;
        EXPECT_EQ(At(image, 10, inset), topLeft[ring]) << "top edge";
        EXPECT_EQ(At(image, inset, 6), topLeft[ring]) << "left edge";
        EXPECT_EQ(At(image, 19 - inset, 6), bottomRight[ring]) << "right edge";
        EXPECT_EQ(At(image, 10, 11 - inset), bottomRight[ring]) << "bottom edge";
        EXPECT_EQ(At(image, inset, inset), topLeft[ring]) << "top-left corner";
        // Only the top-left corner takes the light side; the other three corners take the shadow
        // side.
        EXPECT_EQ(At(image, 19 - inset, inset), bottomRight[ring]) << "top-right corner";
        EXPECT_EQ(At(image, inset, 11 - inset), bottomRight[ring]) << "bottom-left corner";
        EXPECT_EQ(At(image, 19 - inset, 11 - inset), bottomRight[ring]) << "bottom-right corner";
    }
    EXPECT_EQ(At(image, 4, 4), kFill);
    EXPECT_EQ(At(image, 15, 7), kFill);
}

TEST(GradientFrame, SunkenSwapsLightAndShadow) {
    const QImage image = Frame(20, 12, true, 4, true);
    EXPECT_EQ(At(image, 10, 0), kShadow);
    EXPECT_EQ(At(image, 0, 6), kShadow);
    EXPECT_EQ(At(image, 19, 6), kLight);
    EXPECT_EQ(At(image, 10, 11), kLight);
    EXPECT_EQ(At(image, 19, 0), kLight) << "the top-right corner belongs to the bottom-right colour";
}

// On a 12 × 10 frame the four rings cover insets 0 to 3, which leaves x 4–7, y 4–5 unpainted.
TEST(GradientFrame, WithoutFillTheInsideIsUntouched) {
    const QImage image = Frame(12, 10, false, 4, false);
    for (int y = 4; y < 6; ++y) {
        for (int x = 4; x < 8; ++x)
            EXPECT_EQ(At(image, x, y), kUntouched) << x << "," << y;
    }
    EXPECT_EQ(At(image, 3, 3), kFill) << "ring 0 still has the fill colour";
}

TEST(GradientFrame, SevenStepsReachTheFullColoursAtTheEdge) {
    // The view buttons' frame: t runs in sixths.
    const QImage image = Frame(30, 30, false, 7, false);
    EXPECT_EQ(At(image, 15, 0), kLight);
    EXPECT_EQ(At(image, 29, 15), kShadow);
    // Ring 5 lies 7 − 1 − 5 = 1 pixel in. Red is 144 × 1/6 + 192 × 5/6 = 184, and green 193.3 and
    // blue 202.7 truncate to 193 and 202.
    EXPECT_EQ(At(image, 15, 1), RGB(184, 193, 202)) << "ring 5: t = 5/6";
    EXPECT_EQ(At(image, 15, 6), kFill);
}

// With one step the only ring is the border and takes the full light and shadow colours. With zero
// steps nothing is drawn, not even the fill.
TEST(GradientFrame, DegenerateStepCountsDoNotDivideByZero) {
    const QImage one = Frame(6, 6, true, 1, false);
    EXPECT_EQ(At(one, 2, 0), kLight);
    EXPECT_EQ(At(one, 5, 2), kShadow);
    EXPECT_EQ(At(one, 2, 2), kFill);
    const QImage none = Frame(6, 6, true, 0, false);
    EXPECT_EQ(At(none, 0, 0), kUntouched);
    EXPECT_EQ(At(none, 3, 3), kUntouched);
}

} // namespace

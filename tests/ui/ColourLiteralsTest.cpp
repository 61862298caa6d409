/*
 * Checks that colour constants of type COLORREF, whose low byte is red and third byte blue, come
 * out with each channel in place when drawn. Every value is filled into its own 1x1 RGB32 image
 * through plat::FillSolidRect. The pixel is then compared against the expected red, green and
 * blue.
 */
#include "platform/qt/Gdi.h"
#include "tests/ui/ScreenPixel.h"
#include "ui/ThemeColour.h"
#include "ui/buttons/SkinnedButtonLook.h"
#include "ui/buttons/ToolButtonLook.h"
#include "ui/controls/CMessageBar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// The name labels each failed expectation, since all values are checked in one loop.
struct Literal {
    const char* name;
    COLORREF colour;
    int red, green, blue; // as the drawing rules write it
};

// Every colour the buttons, the gradient painter and the message bar fix, painted through the
// program's own fill and read back channel by channel.
TEST(ColourLiterals, ReachTheScreenWithRedAndBlueInPlace) {
    // Greys with equal channels cannot show a swap, but the tinted ones can. Hover top expects
    // 224,208,208, and with red and blue exchanged it would read 208,208,224.
    const Literal literals[] = {
        {"theme colour", g_themeColour, 128, 144, 160},
        {"skinned normal top", kSkinnedButtonNormal.top, 208, 208, 208},
        {"skinned normal middle", kSkinnedButtonNormal.middle, 224, 224, 224},
        {"skinned normal bottom", kSkinnedButtonNormal.bottom, 144, 144, 144},
        {"skinned focus top", kSkinnedButtonFocus.top, 224, 224, 224},
        {"skinned focus middle", kSkinnedButtonFocus.middle, 240, 240, 240},
        {"skinned focus bottom", kSkinnedButtonFocus.bottom, 160, 160, 160},
        {"skinned hover top", kSkinnedButtonHover.top, 224, 208, 208},
        {"skinned hover middle", kSkinnedButtonHover.middle, 240, 224, 224},
        {"skinned hover bottom", kSkinnedButtonHover.bottom, 160, 144, 144},
        {"skinned pressed top", kSkinnedButtonPressed.top, 128, 112, 112},
        {"skinned pressed middle", kSkinnedButtonPressed.middle, 224, 208, 208},
        {"skinned pressed bottom", kSkinnedButtonPressed.bottom, 192, 176, 176},
        {"skinned caption", kSkinnedButtonCaption, 0, 0, 0},
        {"skinned disabled caption", kSkinnedButtonDisabledCaption, 128, 128, 128},
        {"tool caption", kToolButtonCaption, 0, 0, 0},
        {"tool disabled caption", kToolButtonDisabledCaption, 128, 128, 128},
        {"tool blink colour of the theme", ToolButtonBlinkColour(g_themeColour), 192, 144, 160},
        {"error background", kMessageBarErrorBackground, 255, 0, 0},
        {"error text", kMessageBarErrorText, 255, 255, 64},
        {"notice background", kMessageBarNoticeBackground, 255, 255, 208},
        {"notice text", kMessageBarNoticeText, 0, 0, 0},
    };
    // From the theme's 128,144,160 the blink colour is expected at 192,144,160, with only red
    // raised, by 64.
    for (const Literal& literal : literals) {
        QImage image(1, 1, QImage::Format_RGB32);
        QPainter painter(&image);
        plat::FillSolidRect(painter, 0, 0, 1, 1, literal.colour);
        // Painting ends before the pixel is read, so the fill is complete in the image.
        painter.end();
        const QRgb pixel = image.pixel(0, 0);
        EXPECT_EQ(qRed(pixel), literal.red) << literal.name;
        EXPECT_EQ(qGreen(pixel), literal.green) << literal.name;
        EXPECT_EQ(qBlue(pixel), literal.blue) << literal.name;
    }
}

} // namespace

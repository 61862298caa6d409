/*
 * Checks colour blending by a 0–255 weight or a 0–1 factor, and the swap of the red and blue bytes
 * in a packed RGB value.
 */
#include "common/ColourBlend.h"

#include <gtest/gtest.h>

namespace {

TEST(BlendColors, EndsAreExactAndTheMiddleUsesIntegerDivision) {
    const COLORREF first = RGB(10, 20, 30);
    const COLORREF second = RGB(200, 100, 50);
    EXPECT_EQ(BlendColors(first, second, 0), first);
    EXPECT_EQ(BlendColors(first, second, 255), second);
    // 200*128/256 + 10*127/256 = 100 + 4; 100*128/256 + 20*127/256 = 50 + 9; 25 + 14
    EXPECT_EQ(BlendColors(first, second, 128), RGB(104, 59, 39));
    EXPECT_EQ(BlendColorsByFactor(first, second, 0.0), first);
    EXPECT_EQ(BlendColorsByFactor(first, second, 1.0), second);
    // 0.503 × 255 is about 128.3, which must give the same colour as weight 128.
    EXPECT_EQ(BlendColorsByFactor(first, second, 0.503), BlendColors(first, second, 128));
    EXPECT_EQ(BlendColors(0xFF000000u | first, second, 0), first) << "the top byte is cleared";
}

TEST(SwapRedBlue, ExchangesTheOuterBytes) {
    EXPECT_EQ(SwapRedBlue(RGB(1, 2, 3)), RGB(3, 2, 1));
    // RGB puts red in the lowest byte, so 0x12, 0x34, 0x56 pack as 0x00563412.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
}

} // namespace

#include "platform/qt/DialogUnits.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

struct MulDivCase {
    int number, numerator, denominator, expected;
};

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero) {
    const MulDivCase cases[] = {
        {5, 1, 2, 3},
        {-5, 1, 2, -3},
        {5, -1, 2, -3},
        {4, 1, 3, 1},
        {5, 1, 3, 2},
        {7, 6, 4, 11},
        {1, 1, 0, -1},                        // no denominator
        {INT_MAX, 2, 1, -1},                  // does not fit
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, // the intermediate needs 64 bits
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(plat::MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

TEST(DialogUnits, FixedBaseUnitsGiveTheLayoutsPixelSizes) {
    // A 242 x 184 unit dialog is 363 x 299 pixels with base units 6 x 13.
    EXPECT_EQ(plat::DluRectToPixels(0, 0, 242, 184), QRect(0, 0, 363, 299));
    // Edges are mapped one by one, so one unit is one pixel wide from 1 (pixels 2..3) but two from 0.
    EXPECT_EQ(plat::DluRectToPixels(1, 1, 1, 1), QRect(2, 2, 1, 1));
    EXPECT_EQ(plat::DluRectToPixels(0, 0, 1, 1), QRect(0, 0, 2, 2));
}

} // namespace

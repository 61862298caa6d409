// Runs with LC_ALL=hu_HU.UTF-8: the Qt application object adopts it, and the program must still
// write and read numbers with a decimal point.
#include "common/TextFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/ProcessSetup.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

TEST(NumericLocale, HungarianDesktopKeepsDecimalPoints) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    // The Hungarian locale must really be active, or this test proves nothing.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "hu_HU.UTF-8");
    char desktop[32];
    std::snprintf(desktop, sizeof desktop, "%1.3f", 0.5);
    ASSERT_STREQ(desktop, "0,500");

    // Our helpers ignore the locale even before the program resets it.
    EXPECT_EQ(plat::FormatFixed(0.5, 3), "0.500");
    EXPECT_EQ(FormatDouble(2.5, 2, 4, 0, false), "2.50");
    EXPECT_EQ(plat::ParseDouble("0.500"), 0.5);

    plat::UseCNumericLocale();
    char program[32];
    std::snprintf(program, sizeof program, "%1.3f", 0.5);
    EXPECT_STREQ(program, "0.500");
    EXPECT_DOUBLE_EQ(std::atof("0.500"), 0.5);
}

} // namespace

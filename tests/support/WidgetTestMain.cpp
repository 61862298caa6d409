// Test main of the widget suites: one QApplication per process on the offscreen platform (the
// 1920x1080 screen comes from the environment CTest sets), numbers in the C locale and the bundled
// fonts loaded, as in the program.
#include "platform/core/ProcessSetup.h"
#include "platform/qt/Fonts.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::IgnoreSigpipe();
    QApplication app(argc, argv);
    plat::UseCNumericLocale();
    plat::LoadBundledFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

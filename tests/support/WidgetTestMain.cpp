// Test main of the widget suites: one QApplication per process on the offscreen platform (the
// 1920x1080 screen comes from the environment CTest sets), numbers in the C locale and the bundled
// fonts loaded, as in the program. A modal dialog that no test works is cancelled at once: a window
// timer that meets data another test left behind must not block the run in a dialog's event loop.
// Every label the tests open must show its text as plain text (PlainLabelGuard).
#include "platform/core/ProcessSetup.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/ScriptedDialogRunner.h"
#include "tests/support/PlainLabelGuard.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::IgnoreSigpipe();
    QApplication app(argc, argv);
    plat::UseCNumericLocale();
    plat::LoadBundledFonts();
    const plat::ScriptedDialogRunner cancelUnworkedDialogs;
    ::testing::InitGoogleTest(&argc, argv);
    PlainLabelGuard::Install();
    return RUN_ALL_TESTS();
}

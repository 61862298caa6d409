#include "app/shell/BuildText.h"
#include "app/shell/CAppObjects.h"
#include "app/shell/CWRBClientApp.h"
#include "common/CrashHandler.h"
#include "platform/core/ProcessSetup.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/PlatformPlugin.h"

#include <cstdint>

#include <QApplication>

// Written by the build: the moment this program was linked.
extern const std::int64_t kProgramLinkTime;

int main(int argc, char* argv[]) {
    InstallCrashHandler();
    plat::PreferX11WhenAvailable();
    plat::IgnoreSigpipe();
    QApplication app(argc, argv);
    // The application object has just taken the desktop's locale; numbers stay in the C locale.
    plat::UseCNumericLocale();
    plat::LoadBundledFonts();
    SetProgramLinkTime(kProgramLinkTime);
    // The long-lived objects need the application and must be gone before it.
    CAppObjects objects;
    theApp.InitInstance();
    return 0;
}

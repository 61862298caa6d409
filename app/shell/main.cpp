#include "app/shell/BuildText.h"
#include "app/shell/CAppObjects.h"
#include "app/shell/CWRBClientApp.h"
#include "common/CrashHandler.h"
#include "guest/printing/CFilePrintTarget.h"
#include "platform/core/ProcessSetup.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/PlatformPlugin.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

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
    // A testing aid: where it is set, print jobs go into this PDF file instead of onto the printer.
    std::unique_ptr<CFilePrintTarget> printToFile;
    if (const char* path = std::getenv(CFilePrintTarget::kEnvironmentVariable);
        path != nullptr && *path != '\0') {
        printToFile = std::make_unique<CFilePrintTarget>(path);
        SetPrintTarget(printToFile.get());
    }
    // The long-lived objects need the application and must be gone before it.
    CAppObjects objects;
    theApp.InitInstance();
    return 0;
}

#include "BuildText.h"
#include "CAboutDlg.h"
#include "CAppObjects.h"
#include "CrashHandler.h"
#include "Fonts.h"
#include "PlatformPlugin.h"
#include "ProcessSetup.h"

#include <cstdint>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

// Written by the build: the moment this program was linked.
extern const std::int64_t kProgramLinkTime;

int main(int argc, char* argv[]) {
    InstallCrashHandler();
    plat::PreferX11WhenAvailable();
    plat::IgnoreSigpipe();
    QApplication app(argc, argv);
    plat::UseCNumericLocale();
    plat::LoadBundledFonts();
    SetProgramLinkTime(kProgramLinkTime);
    // The long-lived objects need the application and must be gone before it.
    CAppObjects objects;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KorvantaClient"));
    window.resize(1024, 700);
    // Without a system menu on this platform the about box is found in the window's menu.
    window.menuBar()->addAction(QStringLiteral("&Névjegy..."), &window, [&window] {
        CAboutDlg about(&window);
        about.exec();
    });
    window.show();
    return app.exec();
}

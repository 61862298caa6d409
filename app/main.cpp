/*
 * Installs crash handling and ignores SIGPIPE before the application object exists, forces the C
 * numeric locale after QApplication has set the system one, then shows a titled 1024 by 700 window
 * and runs the event loop.
 */
#include "CrashHandler.h"
#include "ProcessSetup.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    InstallCrashHandler();
    plat::IgnoreSigpipe();
    QApplication app(argc, argv);
    plat::UseCNumericLocale();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KorvantaClient"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}

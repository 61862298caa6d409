/*
 * Sets QT_QPA_PLATFORM to xcb only when that variable is unset or empty and both a Wayland display
 * and an X display are named.
 */
#include "platform/qt/PlatformPlugin.h"

#include <QByteArray>
#include <QtGlobal>

namespace plat {

void PreferX11WhenAvailable() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
}

} // namespace plat

/*
 * Finds where windows and widgets sit on the screen, preferring the X server's answer to Qt's
 * recorded geometry. XServerPosition asks the server to translate the window's origin into
 * root-window coordinates. It yields nothing off the xcb platform, before the native window
 * exists, or when a request fails; builds without XCB support always yield nothing. The public
 * functions either fall back to Qt's geometry or, for frameless windows, write the server's answer
 * into the QWindow.
 */
#include "platform/qt/ScreenPosition.h"

#include <memory>
#include <optional>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if KORVANTA_HAVE_XCB
#include <cstdlib>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

namespace plat {

namespace {

#if KORVANTA_HAVE_XCB
std::optional<QPoint> XServerPosition(const QWidget& window) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") ||
        !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return std::nullopt;
    // The translation targets the root window of the first screen in the connection's setup.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return std::nullopt;
    const auto cookie =
        xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.winId()), screen->root, 0, 0);
    // xcb allocates the reply with malloc, so std::free is its deleter; a null reply means the
    // request failed.
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(connection, cookie, nullptr), &std::free);
    if (reply == nullptr)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}
#else
std::optional<QPoint> XServerPosition(const QWidget& /*window*/) {
    return std::nullopt;
}
#endif

} // namespace

QPoint WindowScreenPosition(const QWidget& window) {
    // The server's answer is used first; without one, the top-left of Qt's own geometry is used.
    return XServerPosition(window).value_or(window.geometry().topLeft());
}

QRect ScreenRect(const QWidget& widget) {
    const QWidget* window = widget.window();
    // This is the widget's offset inside its window. For example, a button at (10, 40) in a window
    // the server puts at (200, 100) gives a screen rect at (210, 140) with the button's size.
    const QPoint inWindow = widget.mapTo(window, QPoint(0, 0));
    return {WindowScreenPosition(*window) + inWindow, widget.size()};
}

void RelearnFramelessWindowPlace(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || !window.isWindow() || !window.isVisible() ||
        !window.windowFlags().testFlag(Qt::FramelessWindowHint) || handle->position() == window.pos())
        return;
    const std::optional<QPoint> lies = XServerPosition(window);
    // The handle is only written when the server answers with a different place.
    if (lies && *lies != handle->position())
        handle->setPosition(*lies);
}

} // namespace plat

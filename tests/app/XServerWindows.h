#pragma once
// What the X server and the window manager say of a test's windows, as opposed to what Qt records.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

// The client windows from the bottom of the window manager's stack to its top.
inline std::vector<xcb_window_t> StackingOrder() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return {};
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    static constexpr char kName[] = "_NET_CLIENT_LIST_STACKING";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr),
        &std::free);
    if (atom == nullptr)
        return {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1024), nullptr),
        &std::free);
    if (property == nullptr)
        return {};
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
    return {windows, windows + xcb_get_property_value_length(property.get()) / sizeof(xcb_window_t)};
}

// Where the window's top-left pixel really lies on the screen, asked of the X server.
inline QPoint OnScreen(const QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(
            connection,
            xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.winId()), root, 0, 0),
            nullptr),
        &std::free);
    return reply != nullptr ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
}

// A widget's rectangle on the screen, placed from its window's true place.
inline QRect OnScreenRect(const QWidget& widget) {
    const QWidget& window = *widget.window();
    return {OnScreen(window) + widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

// Whether the window manager has the window among the windows it shows.
inline bool Managed(const QWidget& window) {
    const std::vector<xcb_window_t> stack = StackingOrder();
    return std::find(stack.begin(), stack.end(), static_cast<xcb_window_t>(window.winId())) != stack.end();
}

inline bool IsAbove(const QWidget& upper, const QWidget& lower) {
    const std::vector<xcb_window_t> stack = StackingOrder();
    const auto upperPlace = std::find(stack.begin(), stack.end(), static_cast<xcb_window_t>(upper.winId()));
    const auto lowerPlace = std::find(stack.begin(), stack.end(), static_cast<xcb_window_t>(lower.winId()));
    return upperPlace != stack.end() && lowerPlace != stack.end() && upperPlace > lowerPlace;
}

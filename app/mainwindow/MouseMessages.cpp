/*
 * Decides whether one observed mouse input is a click on a widget or a click somewhere else. Both
 * tests share the type and delivery checks. The first then maps the point into the widget's
 * coordinates; the second compares points in global screen coordinates.
 */
#include "app/mainwindow/MouseMessages.h"

#include <algorithm>

namespace {

bool IsOneOf(QEvent::Type type, std::initializer_list<QEvent::Type> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool DeliveredTo(const plat::HookedInput& input, const QWidget* window) {
    return input.target != nullptr && (input.target == window || window->isAncestorOf(input.target));
}

} // namespace

bool IsMouseMessageInWindow(const plat::HookedInput& input, const QWidget* window,
                            std::initializer_list<QEvent::Type> types) {
    if (window == nullptr || !IsOneOf(input.type, types) || !DeliveredTo(input, window))
        return false;
    // The point is relative to the target, which may be a child of the window; mapTo measures it
    // against the window's own rectangle instead.
    const QPoint point = input.target->mapTo(window, input.position);
    return window->rect().contains(point);
}

bool IsMouseMessageOutsideWindow(const plat::HookedInput& input, const QWidget* window,
                                 std::initializer_list<QEvent::Type> types) {
    if (window == nullptr || input.target == nullptr || !IsOneOf(input.type, types) ||
        DeliveredTo(input, window))
        return false;
    const QPoint global = input.target->mapToGlobal(input.position);
    return !QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).contains(global);
}

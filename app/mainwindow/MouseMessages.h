#pragma once

#include "platform/qt/InputObserver.h"

#include <initializer_list>

// The dispatcher's tests on one piece of observed input.

// A mouse input of one of the types, delivered to the widget (or to a widget inside it), whose point
// lies inside the widget's rectangle: a click on that widget.
bool IsMouseMessageInWindow(const plat::HookedInput& input, const QWidget* window,
                            std::initializer_list<QEvent::Type> types);
// A mouse input of one of the types, delivered to another widget, whose point lies outside the
// widget's rectangle on the screen: a click elsewhere, which closes a popup list.
bool IsMouseMessageOutsideWindow(const plat::HookedInput& input, const QWidget* window,
                                 std::initializer_list<QEvent::Type> types);

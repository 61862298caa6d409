/*
 * Turns each mouse, key and wheel event from the window system into a HookedInput and emits it
 * through Observed before the target widget handles it. The constructor installs the object as an
 * application-wide event filter, so eventFilter sees events sent to every object, and the
 * destructor removes it. eventFilter keeps only spontaneous deliveries to widgets of a type
 * IsObservedType accepts. Describe copies the common fields and those of the event's kind, and the
 * event always travels on unchanged.
 */
#include "platform/qt/InputObserver.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace plat {
namespace {

// The cast to QInputEvent holds only because the caller passes types that IsObservedType accepts,
// all of them input events. Fields that do not belong to the event's kind keep their defaults; a
// mouse press, for example, leaves key at 0 and text empty.
HookedInput Describe(QWidget* target, QEvent* event) {
    HookedInput input;
    input.target = target;
    input.type = event->type();
    const auto* inputEvent = static_cast<QInputEvent*>(event);
    input.modifiers = inputEvent->modifiers();
    input.timestamp = inputEvent->timestamp();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        input.button = mouse->button();
        input.buttons = mouse->buttons();
        input.position = mouse->position().toPoint();
        input.globalPosition = mouse->globalPosition().toPoint();
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        input.key = key->key();
        input.text = key->text();
        input.autoRepeat = key->isAutoRepeat();
        break;
    }
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        input.buttons = wheel->buttons();
        input.position = wheel->position().toPoint();
        input.globalPosition = wheel->globalPosition().toPoint();
        input.wheelDelta = wheel->angleDelta();
        break;
    }
    default:
        break;
    }
    return input;
}

} // namespace

// When no application object exists yet, no filter is installed and this observer reports nothing,
// so create it after the application.
InputObserver::InputObserver(QObject* parent) : QObject(parent) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

InputObserver::~InputObserver() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool InputObserver::IsObservedType(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

bool InputObserver::eventFilter(QObject* watched, QEvent* event) {
    // The window-system delivery to a widget is spontaneous; Qt's propagation of an ignored event to
    // the parents is not, and the delivery to the native window is not to a widget.
    if (event->spontaneous() && watched->isWidgetType() && IsObservedType(event->type()))
        Q_EMIT Observed(Describe(static_cast<QWidget*>(watched), event));
    // Returning false lets every event continue to its target, so observing never consumes or
    // changes one.
    return false;
}

} // namespace plat

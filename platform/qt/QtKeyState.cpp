/*
 * Tracks which keys are held, for the process-wide key state. QtKeyState installs itself as an
 * application event filter when constructed. It records key codes on press, drops them on a
 * release that is not an auto-repeat, and clears them all when the application is deactivated.
 * Modifier keys are instead asked of the window system on each call. CurrentKeyState returns an
 * installed IKeyState or a QtKeyState made on first use, and SetKeyState swaps the installed one
 * atomically.
 */
#include "platform/qt/QtKeyState.h"

#include <atomic>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace plat {
namespace {

std::atomic<IKeyState*> g_keyState{nullptr};

// The static is built on the first call, so that call must come after the application object
// exists; otherwise no filter is installed and no key other than a modifier ever counts as held.
IKeyState& DefaultKeyState() {
    static QtKeyState keyState;
    return keyState;
}

} // namespace

Qt::KeyboardModifier ModifierOfKey(Qt::Key key) {
    switch (key) {
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

QtKeyState::QtKeyState() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

QtKeyState::~QtKeyState() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

Qt::KeyboardModifiers QtKeyState::AsyncModifiers() const {
    return QGuiApplication::queryKeyboardModifiers();
}

bool QtKeyState::IsKeyDown(Qt::Key key) const {
    const Qt::KeyboardModifier modifier = ModifierOfKey(key);
    if (modifier != Qt::NoModifier)
        return AsyncModifiers().testFlag(modifier);
    return m_keysDown.contains(key);
}

bool QtKeyState::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        m_keysDown.insert(static_cast<QKeyEvent*>(event)->key());
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases arrive between repeated presses while the key is still down, so
        // they must not clear it.
        if (!key->isAutoRepeat())
            m_keysDown.remove(key->key());
        break;
    }
    case QEvent::ApplicationDeactivate:
        m_keysDown.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

IKeyState& CurrentKeyState() {
    IKeyState* installed = g_keyState.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : DefaultKeyState();
}

IKeyState* SetKeyState(IKeyState* keyState) {
    return g_keyState.exchange(keyState, std::memory_order_acq_rel);
}

} // namespace plat

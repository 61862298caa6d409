/*
 * Test key state that is installed for the process while it lives. Keys that ModifierOfKey maps to
 * a modifier are kept in the same flags that SetModifiers writes and AsyncModifiers reads; all
 * other keys are kept in a set.
 */
#include "platform/qt/ScriptedKeyState.h"

namespace plat {

ScriptedKeyState::ScriptedKeyState() : m_previous(SetKeyState(this)) {}

ScriptedKeyState::~ScriptedKeyState() {
    SetKeyState(m_previous);
}

void ScriptedKeyState::SetKeyDown(Qt::Key key, bool down) {
    const Qt::KeyboardModifier modifier = ModifierOfKey(key);
    // Because modifier keys share those flags, SetModifiers and SetKeyDown overwrite each other's
    // record of the same modifier.
    if (modifier != Qt::NoModifier)
        m_modifiers.setFlag(modifier, down);
    else if (down)
        m_keysDown.insert(key);
    else
        m_keysDown.erase(key);
}

bool ScriptedKeyState::IsKeyDown(Qt::Key key) const {
    const Qt::KeyboardModifier modifier = ModifierOfKey(key);
    if (modifier != Qt::NoModifier)
        return m_modifiers.testFlag(modifier);
    return m_keysDown.count(key) != 0;
}

} // namespace plat

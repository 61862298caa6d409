#pragma once

#include "platform/qt/IKeyState.h"

#include <set>

namespace plat {

// A key state for tests: the test says what is held. Installed for the process while it lives.
class ScriptedKeyState final : public IKeyState {
public:
    ScriptedKeyState();
    ~ScriptedKeyState() override;
    ScriptedKeyState(const ScriptedKeyState&) = delete;
    ScriptedKeyState& operator=(const ScriptedKeyState&) = delete;

    void SetModifiers(Qt::KeyboardModifiers modifiers) { m_modifiers = modifiers; }
    void SetKeyDown(Qt::Key key, bool down);

    Qt::KeyboardModifiers AsyncModifiers() const override { return m_modifiers; }
    bool IsKeyDown(Qt::Key key) const override;

private:
    IKeyState* m_previous;
    Qt::KeyboardModifiers m_modifiers;
    std::set<int> m_keysDown;
};

} // namespace plat

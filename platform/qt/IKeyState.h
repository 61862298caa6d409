#pragma once

#include <Qt>

namespace plat {

// Which keys are held down at this moment, apart from any event: "Ctrl and Shift held while the
// login finishes", "Escape held when the edit box lost the focus". Code that has an input event uses
// the event's own modifiers instead.
class IKeyState {
public:
    virtual ~IKeyState() = default;
    virtual Qt::KeyboardModifiers AsyncModifiers() const = 0;
    // Ctrl, Shift, Alt and Meta answer from the modifiers; other keys from what the program saw.
    virtual bool IsKeyDown(Qt::Key key) const = 0;
};

// The key state in use: the Qt one unless another was installed.
IKeyState& CurrentKeyState();
// Installs a key state for the process (nullptr restores the Qt one) and returns the one installed before.
// Not owned.
IKeyState* SetKeyState(IKeyState* keyState);

// The modifier that a modifier key sets; no modifier for other keys.
Qt::KeyboardModifier ModifierOfKey(Qt::Key key);

} // namespace plat

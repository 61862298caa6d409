#pragma once

#include "platform/qt/IKeyState.h"

#include <QObject>
#include <QSet>

namespace plat {

// Modifiers are asked of the window system. Other keys are followed through an application-wide
// event filter that sees every key press and release before any widget does, so a key counts as
// held while its own press is being handled. Released keys the program did not see (it was not
// active) are forgotten when the application loses the focus. Create it once the application
// object exists; CurrentKeyState() makes one on first use.
class QtKeyState final : public QObject, public IKeyState {
    Q_OBJECT

public:
    QtKeyState();
    ~QtKeyState() override;

    Qt::KeyboardModifiers AsyncModifiers() const override;
    bool IsKeyDown(Qt::Key key) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<int> m_keysDown;
};

} // namespace plat

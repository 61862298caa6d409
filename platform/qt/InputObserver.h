#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace plat {

// One piece of operator input as it reached the program: the widget it was delivered to first and
// what it was.
struct HookedInput {
    QPointer<QWidget> target;
    QEvent::Type type = QEvent::None; // mouse press, release, double click, move; key press, release; wheel
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    QPoint position; // in target coordinates
    QPoint globalPosition;
    int key = 0;
    QString text;
    bool autoRepeat = false;
    QPoint wheelDelta;
    Qt::KeyboardModifiers modifiers;
    quint64 timestamp = 0;
};

// Watches all operator input of the application, beside the normal handling: it never consumes or
// changes an event. Only input from the window system counts (not events that code sends), and only
// its first delivery to a widget: when a widget ignores an event and Qt passes it on to the parent,
// the parent's copy is not reported again. Reports on the UI thread, synchronously, before the
// target widget sees the event.
class InputObserver final : public QObject {
    Q_OBJECT

public:
    explicit InputObserver(QObject* parent = nullptr);
    ~InputObserver() override;

    static bool IsObservedType(QEvent::Type type);

Q_SIGNALS:
    void Observed(const plat::HookedInput& input);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace plat

#pragma once

#include <QLineEdit>

// Whether a typed text reaches the hex edit: hexadecimal digits, backspace and other control
// characters, anything typed with Ctrl held (so that the clipboard keys work), and keys that type
// nothing (arrows, Delete). Every other printable character is dropped.
bool IsHexEditInputAccepted(const QString& typed, Qt::KeyboardModifiers modifiers);

// An edit box for hexadecimal digits. Only typing is filtered: a paste takes any text, as it always
// has.
class CHexEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CHexEdit(QWidget* parent = nullptr);
    ~CHexEdit() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

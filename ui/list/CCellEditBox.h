#pragma once

#include "ui/list/InPlaceEditRules.h"

#include <QLineEdit>

// The edit box laid over a cell while it is typed into. It filters what may be typed (digits only,
// capitals) and hands the keys that end or move the edit to the list, which owns it.
class CCellEditBox : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int kControlId = 256;

    CCellEditBox(QWidget* parent, bool numeric, bool upperCase);

    bool IsNumeric() const { return m_numeric; }
    // The operator typed or pasted into the box. Kept apart from the modified flag, which turning the
    // text into capitals clears.
    bool IsTyped() const { return m_typed; }

Q_SIGNALS:
    // Enter, Tab, Shift+Tab, Up, Down or Escape was pressed; the box does nothing with them itself.
    void EditKeyPressed(EditKey key);
    void FocusLost();
    // A character the box does not take was typed (a letter in a digits-only box) and dropped.
    void CharacterRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab move the edit to the next cell, not the focus to the next control.
    bool focusNextPrevChild(bool) override { return false; }
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ToUpperCase(const QString& text);

    bool m_numeric;
    bool m_upperCase;
    bool m_typed = false;
};

/*
 * Sits over a list cell while it is edited. The key handler first hands navigation and ending keys
 * to the owning list as signals. In a numeric box it then filters characters through the numeric
 * key rule, and passes everything else to the line edit. Text edits set the typed flag, and in an
 * upper-case box they are turned into capitals in place.
 */
#include "ui/list/CCellEditBox.h"

#include "ui/controls/NumericKeyRule.h"

#include <optional>

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// Shift+Tab can arrive either as Key_Tab with Shift held or as Key_Backtab, and both become
// BackTab. Every other key gives nullopt and is edited as usual.
std::optional<EditKey> EditKeyOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return EditKey::Enter;
    case Qt::Key_Tab:
        return (event.modifiers() & Qt::ShiftModifier) ? EditKey::BackTab : EditKey::Tab;
    case Qt::Key_Backtab:
        return EditKey::BackTab;
    case Qt::Key_Up:
        return EditKey::Up;
    case Qt::Key_Down:
        return EditKey::Down;
    case Qt::Key_Escape:
        return EditKey::Escape;
    default:
        return std::nullopt;
    }
}

} // namespace

CCellEditBox::CCellEditBox(QWidget* parent, bool numeric, bool upperCase)
    : QLineEdit(parent), m_numeric(numeric), m_upperCase(upperCase) {
    setObjectName(QStringLiteral("cellEditor"));
    setProperty("ctrlId", kControlId);
    setFrame(false);
    // textEdited fires only for the operator's edits, never for setText, so the capitals written
    // back by ToUpperCase do not count as typing.
    connect(this, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    if (m_upperCase)
        connect(this, &QLineEdit::textEdited, this, &CCellEditBox::ToUpperCase);
}

void CCellEditBox::keyPressEvent(QKeyEvent* event) {
    // The navigation keys are tested before the numeric filter, so Enter, Tab or Escape is never
    // refused in a digits-only box.
    if (const std::optional<EditKey> key = EditKeyOf(*event)) {
        event->accept();
        Q_EMIT EditKeyPressed(*key);
        return;
    }
    if (m_numeric) {
        switch (ClassifyNumericKey(*event)) {
        case NumericKeyRule::kTypeZero:
            // The rule asks for a zero to be typed in place of the key. The zero goes in at the
            // cursor like any typed character and counts as the operator's typing.
            insert(QStringLiteral("0"));
            m_typed = true;
            event->accept();
            return;
        case NumericKeyRule::kRefuse:
            event->accept();
            // The key is accepted so the line edit does not insert it; the list decides how to
            // react to the refusal.
            Q_EMIT CharacterRefused();
            return;
        case NumericKeyRule::kPass:
            break;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CCellEditBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu opened over the box (the suggestions of the cell) borrows the keyboard without ending
    // the edit.
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT FocusLost();
}

void CCellEditBox::ToUpperCase(const QString& text) {
    const QString upper = text.toUpper();
    // Returning here when nothing changes avoids a setText that would move the cursor and clear
    // the modified flag for no reason.
    if (upper == text)
        return;
    // setText puts the cursor at the end, so the position is saved and restored to keep the typing
    // point where it was.
    const int cursor = cursorPosition();
    setText(upper);
    setCursorPosition(cursor);
}

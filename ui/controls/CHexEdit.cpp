#include "ui/controls/CHexEdit.h"

#include <QKeyEvent>

namespace {

bool IsHexDigit(QChar character) {
    const char16_t code = character.unicode();
    return (code >= u'0' && code <= u'9') || (code >= u'a' && code <= u'f') || (code >= u'A' && code <= u'F');
}

} // namespace

bool IsHexEditInputAccepted(const QString& typed, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::ControlModifier))
        return true;
    for (const QChar character : typed) {
        // Control characters (backspace, Enter, Escape) are no text: the edit or its dialog handles them.
        if (character.isPrint() && !IsHexDigit(character))
            return false;
    }
    return true;
}

CHexEdit::CHexEdit(QWidget* parent) : QLineEdit(parent) {
    // Composed input would bypass the key filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

CHexEdit::~CHexEdit() = default;

void CHexEdit::keyPressEvent(QKeyEvent* event) {
    if (!IsHexEditInputAccepted(event->text(), event->modifiers())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

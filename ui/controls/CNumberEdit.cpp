/*
 * Each typed key goes through ClassifyNumericKey: a key that types zero inserts "0", a refused key
 * is swallowed by accepting it, and any other key goes to the line edit.
 */
#include "ui/controls/CNumberEdit.h"

#include "ui/controls/NumericKeyRule.h"

#include <QKeyEvent>

void CNumberEdit::keyPressEvent(QKeyEvent* event) {
    switch (ClassifyNumericKey(*event)) {
    case NumericKeyRule::kTypeZero:
        insert(QStringLiteral("0"));
        event->accept();
        return;
    case NumericKeyRule::kRefuse:
        event->accept();
        return;
    case NumericKeyRule::kPass:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

/*
 * Classifies a key from the text it types: empty text, Ctrl or Alt chords and non-printable text
 * pass; ö and Ö type zero; every other printable character but an ASCII digit is refused.
 */
#include "ui/controls/NumericKeyRule.h"

#include <QKeyEvent>

NumericKeyRule ClassifyNumericKey(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        !text.front().isPrint())
        return NumericKeyRule::kPass;
    if (text == QStringLiteral("ö") || text == QStringLiteral("Ö"))
        return NumericKeyRule::kTypeZero;
    if (!text.front().isDigit() || text.front().unicode() > 0x7F)
        return NumericKeyRule::kRefuse;
    return NumericKeyRule::kPass;
}

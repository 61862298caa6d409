/*
 * Escapes any tooltip Qt would take for rich text. When the shown text differs and the widget has
 * no accessible description, the raw text becomes its description.
 */
#include "ui/controls/PlainToolTip.h"

#include <QString>
#include <QTextDocument>
#include <QWidget>

QString PlainToolTipText(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void SetPlainToolTip(QWidget& widget, const QString& text) {
    const QString shown = PlainToolTipText(text);
    if (shown != text && widget.accessibleDescription().isEmpty())
        widget.setAccessibleDescription(text);
    widget.setToolTip(shown);
}

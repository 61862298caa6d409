#include "ui/controls/PlainLabel.h"

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

// The format is set before the text, so that the text is never taken for markup, not even for a moment.
PlainLabel::PlainLabel(const QString& text, QWidget* parent) : PlainLabel(parent) {
    setText(text);
}

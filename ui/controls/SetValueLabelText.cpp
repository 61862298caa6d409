/*
 * Shows a value in a label and makes it the accessible description. The value is also the tooltip
 * only when its text is wider than the contents less margins and indent; otherwise the tooltip is
 * cleared.
 */
#include "ui/controls/SetValueLabelText.h"

#include "ui/controls/PlainToolTip.h"
#include "ui/controls/WholeTextWidth.h"

#include <algorithm>

#include <QLabel>
#include <QString>

void SetValueLabelText(QLabel& label, const QString& text) {
    if (label.text() != text)
        label.setText(text);
    label.setAccessibleDescription(text);
    // Measured in the font the label is shown in.
    label.ensurePolished();
    const int room = label.contentsRect().width() - 2 * label.margin() - std::max(0, label.indent());
    SetPlainToolTip(label, WholeTextWidth(label.fontMetrics(), text) > room ? text : QString());
}

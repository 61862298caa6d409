/*
 * Sets a read-only field's text and measures, through the style as QLineEdit does, the width that
 * shows it whole. The field widens toward that width within FieldRoomRight's bound, taken from the
 * parent's direct children. The text becomes tooltip and description only when it still does not
 * fit.
 */
#include "ui/controls/SetReadOnlyFieldText.h"

#include "ui/controls/FieldRoomRight.h"
#include "ui/controls/PlainToolTip.h"
#include "ui/controls/WholeTextWidth.h"

#include <algorithm>
#include <vector>

#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

namespace {

// What QLineEdit keeps between its contents' edges and its text, and beside the text for its cursor.
constexpr int kTextMargin = 2;
constexpr int kCursorWidth = 1;

// The width at which the field shows the text whole, measured as QLineEdit lays out its text.
int WidthForWholeText(const QLineEdit& field, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    option.midLineWidth = 0;
    // The option mirrors a sunken read-only line edit, so the style adds the frame this field is
    // drawn with.
    option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QMargins margins = field.textMargins();
    const int inside = WholeTextWidth(field.fontMetrics(), text) + kCursorWidth + 2 * kTextMargin +
                       margins.left() + margins.right();
    return field.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inside, field.height()), &field)
        .width();
}

std::vector<FieldNeighbour> NeighboursOf(const QLineEdit& field, const QWidget& window) {
    std::vector<FieldNeighbour> neighbours;
    for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != &field && !child->isWindow())
            neighbours.push_back({child->geometry(), qobject_cast<const QGroupBox*>(child) != nullptr});
    }
    return neighbours;
}

void Widen(QLineEdit& field, int wanted) {
    const QWidget* window = field.parentWidget();
    // Without a parent there is no room to measure; a field already wide enough is left alone, so
    // it never narrows.
    if (window == nullptr || wanted <= field.width())
        return;
    const int right = FieldRoomRight(field.geometry(), NeighboursOf(field, *window), window->width());
    // Example: a field at x 20 that wants 300 with room up to column 249 gets min(300, 249 + 1 -
    // 20) = 230.
    field.resize(std::min(wanted, right + 1 - field.x()), field.height());
}

} // namespace

void SetReadOnlyFieldText(QLineEdit& field, const QString& text) {
    field.setText(text);
    // With the cursor at 0, a cut text shows its start, the id.
    field.setCursorPosition(0);
    // Measured in the font and style it will be shown in.
    field.ensurePolished();
    const int wanted = WidthForWholeText(field, text);
    Widen(field, wanted);
    // Compared with the width after widening; an empty string clears the tooltip and description
    // an earlier value left.
    const QString whole = wanted > field.width() ? text : QString();
    SetPlainToolTip(field, whole);
    field.setAccessibleDescription(whole);
}

#pragma once

// What the operator sees of a read-only field that shows a value: whether its text shows whole, and
// whether the field keeps within its frame, off the other controls and under the pointer.
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QRect>
#include <QWidget>

// Whether the field is wide enough for its whole text. QLineEdit's size hint holds seventeen "x" with
// the frame and margins it keeps around its text.
inline bool ShowsWholeText(const QLineEdit& field) {
    const QFontMetrics metrics = field.fontMetrics();
    const int around = field.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    return field.width() >= around + metrics.horizontalAdvance(field.text()) + 1;
}

// The faults of the field's place among the controls of its window: past the window's edge, nearer
// the right of its frame than its frame's controls stand from the left, over another control (hidden
// ones too), or under one that takes the pointer meant for it.
inline std::vector<std::string> FieldOutOfPlace(const QLineEdit& field) {
    std::vector<std::string> found;
    const QWidget& window = *field.parentWidget();
    const QRect place = field.geometry();
    if (!window.rect().contains(place))
        found.push_back("stands outside its window");
    for (const QWidget* other : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == &field || other->isWindow())
            continue;
        const std::string name = other->accessibleName().isEmpty() ? other->metaObject()->className()
                                                                   : other->accessibleName().toStdString();
        const QRect frame = other->geometry();
        if (qobject_cast<const QGroupBox*>(other) != nullptr && frame.contains(place.topLeft())) {
            if (place.right() > frame.right() - (place.left() - frame.left()))
                found.push_back("reaches the right edge of its frame " + name);
        } else if (frame.intersects(place)) {
            found.push_back("lies over " + name);
        }
    }
    const QWidget* pointed = window.childAt(place.center());
    if (pointed != &field && (pointed == nullptr || !field.isAncestorOf(pointed)))
        found.push_back("is not under the pointer at its middle");
    return found;
}

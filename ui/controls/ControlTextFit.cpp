#include "ui/controls/ControlTextFit.h"

#include "ui/controls/TextFitRows.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The window's frame and the least room kept between controls that stood apart.
constexpr int kWindowMargin = 4;
constexpr int kMinGap = 2;
// A push button's text keeps this much room beside it, for the button's face.
constexpr int kButtonPadding = 12;
// A line edit's frame and its inner margins.
constexpr int kEditPadding = 10;

int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int LabelWidth(const QLabel& label) {
    if (label.wordWrap() || label.text().isEmpty() || label.textFormat() == Qt::RichText)
        return label.width();
    const int indent = std::max(0, label.indent());
    return WidestLine(label.fontMetrics(), label.text()) + 2 * label.margin() + 2 * label.frameWidth() +
           indent + 1;
}

int NeededWidth(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return LabelWidth(*label);
    if (qobject_cast<const QCheckBox*>(&control) != nullptr ||
        qobject_cast<const QRadioButton*>(&control) != nullptr)
        return control.sizeHint().width();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text().isEmpty() ? button->width()
                                        : WidestLine(button->fontMetrics(), button->text()) + kButtonPadding;
    if (qobject_cast<const QAbstractSpinBox*>(&control) != nullptr)
        return control.sizeHint().width();
    // A field that shows a value (an id) fits it; what the operator types scrolls in its field.
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return !edit->isReadOnly() || edit->text().isEmpty()
                   ? edit->width()
                   : edit->fontMetrics().horizontalAdvance(edit->text()) + kEditPadding;
    return control.width();
}

bool RightAligned(const QWidget& control) {
    const auto* label = qobject_cast<const QLabel*>(&control);
    return label != nullptr && label->alignment().testFlag(Qt::AlignRight);
}

// Lists and other tall controls stand in the way; they are not rows of texts.
bool Tall(const QWidget& control) {
    return control.height() > 3 * control.fontMetrics().height();
}

struct WindowControls {
    std::vector<QWidget*> controls;
    std::vector<TextFitItem> items;
};

WindowControls Controls(QWidget& window, const std::vector<const QWidget*>& obstacles) {
    WindowControls found;
    std::vector<QWidget*>& controls = found.controls;
    std::vector<TextFitItem>& items = found.items;
    const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow())
            continue;
        const bool obstacle =
            std::find(obstacles.begin(), obstacles.end(), child) != obstacles.end() || Tall(*child);
        controls.push_back(child);
        items.push_back({child->geometry(), obstacle ? child->width() : NeededWidth(*child),
                         RightAligned(*child), obstacle});
    }
    // A hidden control counts where it shares its place with a shown one (a field shown instead of
    // another); elsewhere it neither needs nor takes room.
    for (std::size_t at = 0; at < controls.size(); ++at) {
        if (controls[at]->isVisibleTo(&window) || items[at].fixed)
            continue;
        const bool sharesPlace = std::any_of(controls.begin(), controls.end(), [&](const QWidget* other) {
            return other != controls[at] && other->isVisibleTo(&window) &&
                   other->geometry().intersects(controls[at]->geometry());
        });
        if (!sharesPlace) {
            items[at].fixed = true;
            items[at].place = QRect(); // no obstacle either
        }
    }
    return found;
}

} // namespace

void FitControlsToTexts(QWidget& window, const std::vector<const QWidget*>& obstacles) {
    const WindowControls found = Controls(window, obstacles);
    const std::vector<QRect> places =
        FitRowsToTexts(found.items, kWindowMargin, window.width() - kWindowMargin, kMinGap);
    for (std::size_t at = 0; at < found.controls.size(); ++at) {
        if (!found.items[at].fixed && places[at] != found.controls[at]->geometry())
            found.controls[at]->setGeometry(places[at]);
    }
}

int WindowWidthForTexts(QWidget& window, const std::vector<const QWidget*>& obstacles) {
    return WidthForTexts(Controls(window, obstacles).items, kWindowMargin, window.width(), kWindowMargin,
                         kMinGap);
}

#include "ui/controls/ControlTextFit.h"

#include "ui/controls/TextFitRows.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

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

// A combo as wide as its widest item, with its frame and its arrow; its own width when it has no items.
int ComboWidth(const QComboBox& combo) {
    if (combo.count() == 0)
        return combo.width();
    int widest = 0;
    for (int item = 0; item < combo.count(); ++item)
        widest = std::max(widest, combo.fontMetrics().horizontalAdvance(combo.itemText(item)));
    if (!combo.itemIcon(0).isNull())
        widest += combo.iconSize().width() + 4;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    return combo.style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, combo.fontMetrics().height()), &combo)
        .width();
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
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return ComboWidth(*combo);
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
    std::vector<QGroupBox*> boxes;
    std::vector<TextFitFrame> frames;
};

// The group boxes among the controls, each with the controls it holds.
void FindFrames(WindowControls& found) {
    for (QWidget* control : found.controls) {
        auto* box = qobject_cast<QGroupBox*>(control);
        if (box == nullptr)
            continue;
        TextFitFrame frame{box->geometry(), {}};
        for (std::size_t at = 0; at < found.controls.size(); ++at) {
            if (found.controls[at] != box && !found.items[at].place.isNull() &&
                box->geometry().contains(found.items[at].place))
                frame.enclosed.push_back(at);
        }
        found.boxes.push_back(box);
        found.frames.push_back(std::move(frame));
    }
}

WindowControls Controls(QWidget& window, const std::vector<const QWidget*>& obstacles) {
    // A hidden control keeps its room too: panels show some controls only in some states (the guest
    // panel's payment buttons), and one that shows later must not come up over a text widened into
    // its place.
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
        const int needed = obstacle ? child->width() : NeededWidth(*child);
        // A combo gives up what it has beyond its widest item, then takes the room left.
        const int least =
            qobject_cast<const QComboBox*>(child) != nullptr ? std::min(child->width(), needed) : 0;
        items.push_back({child->geometry(), needed, RightAligned(*child), obstacle, least});
    }
    FindFrames(found);
    return found;
}

} // namespace

void FitControlsToTexts(QWidget& window, const std::vector<const QWidget*>& obstacles) {
    const WindowControls found = Controls(window, obstacles);
    const std::vector<QRect> places = FitRowsToTexts(found.items, kTextFitWindowMargin,
                                                     window.width() - kTextFitWindowMargin, kTextFitMinGap);
    for (std::size_t at = 0; at < found.controls.size(); ++at) {
        if (!found.items[at].fixed && places[at] != found.controls[at]->geometry())
            found.controls[at]->setGeometry(places[at]);
    }
    // A group box keeps holding the controls it framed.
    const std::vector<QRect> frames =
        GrowFrames(found.frames, found.items, places, window.width() - kTextFitWindowMargin);
    for (std::size_t at = 0; at < found.boxes.size(); ++at) {
        QGroupBox* box = found.boxes[at];
        if (frames[at].right() > box->geometry().right())
            box->setGeometry(box->x(), box->y(), frames[at].right() + 1 - box->x(), box->height());
    }
}

int WindowWidthForTexts(QWidget& window, const std::vector<const QWidget*>& obstacles) {
    const WindowControls found = Controls(window, obstacles);
    return WidthForTexts(found.items, kTextFitWindowMargin, window.width(), kTextFitWindowMargin,
                         kTextFitMinGap, found.frames);
}

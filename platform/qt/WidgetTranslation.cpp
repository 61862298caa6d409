/*
 * Walks a window's widget tree and replaces texts that are lookup keys. Each text goes to the
 * lookup as UTF-8; a hit replaces the text, while a miss or an empty text leaves it as it is.
 * TranslateChildren recurses through child widgets but stops at any child that is a window of its
 * own. TranslateOwnText handles the texts of labels, buttons, group boxes and line edits; other
 * widget types keep their texts.
 */
#include "platform/qt/WidgetTranslation.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace plat {
namespace {

std::optional<QString> Translated(const QString& text, const TextLookup& lookup) {
    // Empty texts are never passed to the lookup.
    if (text.isEmpty())
        return std::nullopt;
    const QByteArray key = text.toUtf8();
    const std::optional<std::string> found =
        lookup(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
    if (!found)
        return std::nullopt;
    return QString::fromStdString(*found);
}

void TranslateOwnText(QWidget* widget, const TextLookup& lookup) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (const auto text = Translated(label->text(), lookup))
            label->setText(*text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (const auto text = Translated(button->text(), lookup))
            button->setText(*text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        if (const auto text = Translated(group->title(), lookup))
            group->setTitle(*text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (const auto text = Translated(edit->text(), lookup))
            edit->setText(*text);
    }
}

void TranslateChildren(QWidget* parent, const TextLookup& lookup) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Children that are not widgets are skipped, and so is any child window together with its
        // whole subtree.
        if (widget == nullptr || widget->isWindow())
            continue;
        TranslateOwnText(widget, lookup);
        TranslateChildren(widget, lookup);
    }
}

} // namespace

void TranslateWidgetTree(QWidget* window, const TextLookup& lookup) {
    // A null window or an empty lookup function does nothing.
    if (window == nullptr || !lookup)
        return;
    if (const auto title = Translated(window->windowTitle(), lookup))
        window->setWindowTitle(*title);
    TranslateOwnText(window, lookup);
    TranslateChildren(window, lookup);
}

} // namespace plat

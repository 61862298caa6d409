/*
 * Translates a window's and its menus' captions through a CLanguageTable, and picks the Qt locale
 * that matches a table's name. Windows go through plat::TranslateWidgetTree with the table's
 * lookup. Menus and menu bars go through TranslateActions, which keeps each action's first caption
 * as its key, drops the '#' items and recurses into submenus.
 */
#include "ui/LanguageTranslation.h"

#include "platform/qt/WidgetTranslation.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The caption an action was built with: its language key.
constexpr char kKeyProperty[] = "languageKey";

// The first call saves the action's text under kKeyProperty, and later calls return that saved
// key. A menu translated twice is therefore looked up by its keys, not by the texts put there the
// first time.
QString ResourceCaption(QAction* action) {
    const QVariant stored = action->property(kKeyProperty);
    if (stored.isValid())
        return stored.toString();
    action->setProperty(kKeyProperty, action->text());
    return action->text();
}

void TranslateActions(const CLanguageTable& table, QWidget* owner) {
    const QList<QAction*> actions = owner->actions();
    for (auto it = actions.crbegin(); it != actions.crend(); ++it) {
        QAction* action = *it;
        if (action->isSeparator())
            continue;
        const QString caption = ResourceCaption(action);
        if (caption.startsWith(QLatin1Char('#'))) {
            owner->removeAction(action);
            // An action owned by another object is only taken off this menu, not deleted.
            if (action->parent() == owner)
                action->deleteLater();
            continue;
        }
        if (const auto text = table.Find(caption.toStdString()))
            action->setText(QString::fromStdString(*text));
        if (QMenu* submenu = action->menu())
            TranslateActions(table, submenu);
    }
}

} // namespace

void TranslateWindow(const CLanguageTable& table, QWidget* window) {
    if (window == nullptr)
        return;
    plat::TranslateWidgetTree(window, [&table](std::string_view key) { return table.Find(key); });
}

void TranslateMenu(const CLanguageTable& table, QMenu* menu) {
    if (menu != nullptr)
        TranslateActions(table, menu);
}

void TranslateMenu(const CLanguageTable& table, QMenuBar* menuBar) {
    if (menuBar != nullptr)
        TranslateActions(table, menuBar);
}

QLocale LanguageTableLocale(std::string_view tableName) {
    constexpr std::string_view kPrefix = "lang_";
    if (!tableName.starts_with(kPrefix))
        return QLocale(QLocale::English);
    // "lang_HUN" gives "hun", which is Hungarian. A code that Qt matches to no language gives
    // AnyLanguage, and English is used instead.
    const QString code = QString::fromUtf8(tableName.substr(kPrefix.size())).toLower();
    const QLocale::Language language =
        QLocale::codeToLanguage(code, QLocale::ISO639Part2 | QLocale::ISO639Part3);
    return QLocale(language == QLocale::AnyLanguage ? QLocale::English : language);
}

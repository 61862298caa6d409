/*
 * Tests how texts that are keys of a CLanguageTable get replaced in widget trees and menus, and
 * how a table name picks the QLocale for Qt's own texts. TranslateWindow looks up the window title
 * and the captions of widgets nested at several depths, but stops at child windows. TranslateMenu
 * also drops entries whose text starts with '#', keeps order and action data, and descends into
 * submenus.
 */
#include "ui/LanguageTranslation.h"

#include "ui/controls/PlainLabel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each entry maps a key to its text. The last entry has a text only so the test can show that '#'
// entries disappear even when their key would be found.
void AddTexts(CLanguageTable& table) {
    table.Add("title_login", "Bejelentkezés");
    table.Add("common_user", "Felhasználó:");
    table.Add("common_ok", "Rendben");
    table.Add("common_proxy", "Proxy használata");
    table.Add("group_server", "Szerver");
    table.Add("menu_file", "Fájl");
    table.Add("menu_logout", "Kilépés");
    table.Add("menu_reports", "Riportok");
    table.Add("menu_guestReport", "Vendég riport");
    table.Add("menu_sumIncomingsByEmail", "would be shown without the # rule");
}

TEST(TranslateWindow, EveryNestedCaptionIsTranslated) {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("title_login"));
    auto* outer = new QVBoxLayout(&dialog);
    auto* group = new QGroupBox(QStringLiteral("group_server"));
    auto* inner = new QVBoxLayout(group);
    auto* label = new PlainLabel(QStringLiteral("common_user"), nullptr);
    auto* check = new QCheckBox(QStringLiteral("common_proxy"));
    // A caption that is no key stays as it is.
    auto* nested = new QGroupBox(QStringLiteral("not_a_key"));
    auto* deepest = new QVBoxLayout(nested);
    auto* button = new QPushButton(QStringLiteral("common_ok"));
    deepest->addWidget(button);
    inner->addWidget(label);
    inner->addWidget(check);
    inner->addWidget(nested);
    outer->addWidget(group);
    // This dialog is parented to the outer one but is a window of its own, so the outer dialog's
    // translation must not reach its title.
    QDialog ownWindow(&dialog); // a window of its own translates itself
    ownWindow.setWindowTitle(QStringLiteral("title_login"));

    CLanguageTable table;
    AddTexts(table);
    TranslateWindow(table, &dialog);
    // The second pass finds only translated texts, which are not keys, so nothing changes.
    TranslateWindow(table, &dialog); // twice changes nothing

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bejelentkezés"));
    EXPECT_EQ(group->title(), QStringLiteral("Szerver"));
    EXPECT_EQ(label->text(), QStringLiteral("Felhasználó:"));
    EXPECT_EQ(check->text(), QStringLiteral("Proxy használata"));
    EXPECT_EQ(nested->title(), QStringLiteral("not_a_key"));
    EXPECT_EQ(button->text(), QStringLiteral("Rendben"));
    EXPECT_EQ(ownWindow.windowTitle(), QStringLiteral("title_login"));
    // A null window is accepted.
    TranslateWindow(table, nullptr);
}

TEST(TranslateMenu, RemovesHashItemsKeepsOrderAndIdsAndRecurses) {
    QMenuBar bar;
    QMenu* file = bar.addMenu(QStringLiteral("menu_file"));
    QAction* logout = file->addAction(QStringLiteral("menu_logout"));
    // Action data holds command ids, which must survive translation.
    logout->setData(32771);
    file->addSeparator();
    QAction* unknown = file->addAction(QStringLiteral("menu_unknownKey"));
    unknown->setData(32772);
    QMenu* reports = file->addMenu(QStringLiteral("menu_reports"));
    QAction* guest = reports->addAction(QStringLiteral("menu_guestReport"));
    guest->setData(32799);
    reports->addAction(QStringLiteral("#menu_sumIncomingsByEmail"))->setData(32788);
    QAction* last = reports->addAction(QStringLiteral("menu_logout"));
    last->setData(32800);

    CLanguageTable table;
    AddTexts(table);
    TranslateMenu(table, &bar);

    EXPECT_EQ(file->title(), QStringLiteral("Fájl"));
    // The four entries are logout, the separator, the untouched unknown key and the reports
    // submenu; the '#' entry sat only in the submenu.
    ASSERT_EQ(file->actions().size(), 4);
    EXPECT_EQ(file->actions().at(0)->text(), QStringLiteral("Kilépés"));
    EXPECT_EQ(file->actions().at(0)->data().toInt(), 32771);
    EXPECT_TRUE(file->actions().at(1)->isSeparator());
    EXPECT_EQ(file->actions().at(2)->text(), QStringLiteral("menu_unknownKey"));
    EXPECT_EQ(file->actions().at(3)->text(), QStringLiteral("Riportok"));
    ASSERT_EQ(reports->actions().size(), 2) << "the '#' item is gone whatever the table holds";
    EXPECT_EQ(reports->actions().at(0)->text(), QStringLiteral("Vendég riport"));
    EXPECT_EQ(reports->actions().at(0)->data().toInt(), 32799);
    EXPECT_EQ(reports->actions().at(1)->data().toInt(), 32800);

    // A second translation with other texts still finds the keys.
    CLanguageTable english;
    // By now the caption reads the translated text, yet a second table must still find the key
    // menu_logout.
    english.Add("menu_logout", "Logout");
    TranslateMenu(english, file);
    EXPECT_EQ(file->actions().at(0)->text(), QStringLiteral("Logout"));
}

} // namespace

namespace {

// Qt's own texts follow the language table's three-letter code; a code Qt does not know keeps them
// English.
TEST(LanguageTableLocale, TheCodeAfterTheTablePrefixNamesTheLanguage) {
    // The prefix is "lang_" and the code is matched regardless of case. Both ger and deu give
    // German, while an unknown code, a missing prefix or an empty name give English.
    const std::pair<const char*, QLocale::Language> cases[] = {
        {"lang_hun", QLocale::Hungarian}, {"lang_eng", QLocale::English},
        {"lang_ger", QLocale::German},    {"lang_deu", QLocale::German},
        {"lang_HUN", QLocale::Hungarian}, {"lang_zzq", QLocale::English},
        {"hun", QLocale::English},        {"", QLocale::English}};
    for (const auto& [table, language] : cases)
        EXPECT_EQ(LanguageTableLocale(table).language(), language) << table;
}

} // namespace

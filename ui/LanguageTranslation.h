#pragma once

#include "common/CLanguageTable.h"

#include <string_view>

#include <QLocale>

class QMenu;
class QMenuBar;
class QWidget;

// Replaces every caption of the window that is a language key with its text: the window title and
// the captions of all its controls, however deep they sit in layouts and group boxes.
void TranslateWindow(const CLanguageTable& table, QWidget* window);

// Walks the menu's items from the last to the first: an item whose caption is a key with a text gets
// the text (its command id stays), an item whose caption starts with '#' is removed whatever the table
// holds, and submenus are translated the same way. The caption an item was built with is kept, so a
// menu translated again still sees its keys.
void TranslateMenu(const CLanguageTable& table, QMenu* menu);
void TranslateMenu(const CLanguageTable& table, QMenuBar* menuBar);

// The locale of a language table ("lang_" and a three-letter language code, "lang_hun" Hungarian):
// Qt's texts are shown in it. English for a code Qt does not know.
QLocale LanguageTableLocale(std::string_view tableName);

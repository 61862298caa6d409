#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace plat {

// The text for a language key (UTF-8), or nothing when the key has none.
using TextLookup = std::function<std::optional<std::string>(std::string_view key)>;

// Replaces each text of the window that is a key with a text: the window title, and the captions of
// its labels, buttons and group boxes and the text of its edits, however deep they sit in layouts
// and group boxes. Widgets that are windows of their own, and everything below them, are left to
// their own translation. A text that is no key stays, so translating twice does no harm.
void TranslateWidgetTree(QWidget* window, const TextLookup& lookup);

} // namespace plat

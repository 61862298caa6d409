/*
 * Factories for each kind of column editor, each setting only the fields its kind uses.
 */
#include "ui/list/ColumnEditor.h"

namespace {
// Never shown: replaced by the cell's text before a menu is built.
const char* const kPlaceholder = "";
} // namespace

ColumnEditor ColumnEditor::None() {
    return {};
}

ColumnEditor ColumnEditor::Text(int maxLength, bool numeric, bool upperCase) {
    // A plain text editor is built as text-or-choice with no suggestions, so its kind is
    // EDITOR_TEXT_OR_CHOICE and its items hold only the placeholder.
    return TextOrChoice(maxLength, numeric, upperCase, {});
}

ColumnEditor ColumnEditor::Choice(std::vector<std::string> items) {
    ColumnEditor editor;
    editor.kind = EDITOR_CHOICE;
    editor.items = std::move(items);
    return editor;
}

// Leaves items empty: the callback fills them for the row before a menu is built.
ColumnEditor ColumnEditor::Choice(ColumnChoiceCallback callback) {
    ColumnEditor editor;
    editor.kind = EDITOR_CHOICE;
    editor.choiceCallback = std::move(callback);
    return editor;
}

ColumnEditor ColumnEditor::Password(int maxLength, bool numeric, bool upperCase) {
    ColumnEditor editor;
    editor.kind = EDITOR_PASSWORD;
    editor.maxLength = maxLength;
    editor.numeric = numeric;
    editor.upperCase = upperCase;
    return editor;
}

ColumnEditor ColumnEditor::TextOrChoice(int maxLength, bool numeric, bool upperCase,
                                        std::vector<std::string> suggestions) {
    ColumnEditor editor;
    editor.kind = EDITOR_TEXT_OR_CHOICE;
    editor.maxLength = maxLength;
    editor.numeric = numeric;
    editor.upperCase = upperCase;
    // The +1 makes room for the placeholder at position 0, which puts the suggestions at positions
    // 1 and up.
    editor.items.reserve(suggestions.size() + 1);
    editor.items.emplace_back(kPlaceholder);
    for (std::string& suggestion : suggestions)
        editor.items.push_back(std::move(suggestion));
    return editor;
}

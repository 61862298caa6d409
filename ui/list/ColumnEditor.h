#pragma once

#include <functional>
#include <string>
#include <vector>

class CMyListCtrl;

enum ColumnEditorKind {
    EDITOR_NONE = 0,
    EDITOR_TEXT = 1, // kept as EDITOR_TEXT_OR_CHOICE without suggestions
    EDITOR_CHOICE = 2,
    EDITOR_PASSWORD = 3,
    EDITOR_TEXT_OR_CHOICE = 4,
};

// The items of a choice column that depend on the row. Called with choice -1 before a menu is
// built, it fills `items`; called with the chosen position for each row the choice is applied to, it
// returns the text to store in that row.
using ColumnChoiceCallback = std::function<std::string(CMyListCtrl& list, int row, int column,
                                                       std::vector<std::string>& items, int choice)>;

// What the operator may do with the cells of one column. Built with the factories below: each kind
// takes exactly its own arguments.
struct ColumnEditor {
    ColumnEditorKind kind = EDITOR_NONE;
    int maxLength = 0;
    bool numeric = false;   // digits only
    bool upperCase = false; // letters turned to capitals
    // The menu entries in order. A text editor's first item is a placeholder that stands for the
    // cell's own text when a menu is built.
    std::vector<std::string> items;
    ColumnChoiceCallback choiceCallback;

    static ColumnEditor None();
    static ColumnEditor Text(int maxLength, bool numeric, bool upperCase);
    static ColumnEditor Choice(std::vector<std::string> items);
    static ColumnEditor Choice(ColumnChoiceCallback callback);
    static ColumnEditor Password(int maxLength, bool numeric, bool upperCase);
    static ColumnEditor TextOrChoice(int maxLength, bool numeric, bool upperCase,
                                     std::vector<std::string> suggestions);

    bool OpensEditBox() const { return kind == EDITOR_PASSWORD || kind == EDITOR_TEXT_OR_CHOICE; }
    bool IsChoice() const { return kind == EDITOR_CHOICE || kind == EDITOR_TEXT_OR_CHOICE; }
};

#pragma once

#include <string>

class IPrompter;

// What the operator decided about an editor's pending edits when it closes.
enum class PendingEdits {
    kSave, // Yes: store them
    kDrop, // No: forget them
    kKeep, // Cancel: the editor stays open with its edits
};

// "%d elem megváltozott,\n%d törlésre lett jelölve.\n\nKívánja végrehajtani a változtatásokat?"
std::string PendingEditsQuestionText(int changed, int marked);
// Asks it in a Yes/No/Cancel box with Cancel the default.
PendingEdits AskAboutPendingEdits(IPrompter& prompter, int changed, int marked);

/*
 * Builds the pending-edits question from the changed and marked counts, and maps the Yes, No or
 * Cancel answer to save, drop or keep.
 */
#include "editors/frame/PendingEditsQuestion.h"

#include "common/SafeFormat.h"
#include "views/frame/IPrompter.h"

std::string PendingEditsQuestionText(int changed, int marked) {
    return FormatText(
        "%d elem megváltozott,\n%d törlésre lett jelölve.\n\nKívánja végrehajtani a változtatásokat?",
        {changed, marked});
}

PendingEdits AskAboutPendingEdits(IPrompter& prompter, int changed, int marked) {
    switch (prompter.AskYesNoCancel(PendingEditsQuestionText(changed, marked))) {
    case IPrompter::Answer::kYes:
        return PendingEdits::kSave;
    case IPrompter::Answer::kNo:
        return PendingEdits::kDrop;
    case IPrompter::Answer::kCancel:
        break;
    }
    // Any answer outside the three cases also keeps the edits.
    return PendingEdits::kKeep;
}

/*
 * Writes a control's text into its row cell, recording the column in the user's change mask and
 * marking the row changed unless the write is quiet.
 */
#include "editors/users/UserRowWriteBack.h"

#include "common/CColumnChangeMasks.h"
#include "platform/core/NumberText.h"

WriteBack WriteFieldBack(IUserRowCells& row, int position, const std::string& text, bool quiet,
                         CColumnChangeMasks& masks) {
    // Equal text returns early, so a field that was not edited never marks the row.
    if (row.Cell(position) == text)
        return WriteBack::kUnchanged;
    if (!quiet)
        masks.SetBit(plat::LeadingUint32(row.Cell(kUserIdPosition)), static_cast<unsigned>(position));
    row.SetCell(position, text);
    if (quiet)
        return WriteBack::kQuiet;
    row.MarkChanged();
    return WriteBack::kMarked;
}

/*
 * Turns the black list's pending rows into statements keyed by plate. A deletion is one audited
 * DELETE guarded by a read of the plate. A write is an audited DELETE followed by an audited
 * INSERT of the plate and note, which RunRowStatements runs in one transaction. Every error text
 * names the plate and the action.
 */
#include "views/lprblacklist/LprBlackListSaveSection.h"

#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"
#include "views/frame/SqlValues.h"
#include "views/lprblacklist/LprBlackListStatements.h"

namespace {

// "Hiba történt a(z) "ABC123" rendszám törlése közben (QUERY)!"
std::string PlateErrorText(const std::string& plate, const char* action) {
    return "Hiba történt a(z) \"" + plate + "\" rendszám " + action + " közben (QUERY)!";
}

} // namespace

RowStatements LprBlackListSaveSection::DeleteStatements(const ListRow& row) {
    const std::string plate = row.Text(LPRBLACKLIST_COL_LICENSE_PLATE);
    RowStatements deletion;
    // The row's text, shown for the deletion and for any statement without its own error text.
    deletion.errorText = PlateErrorText(plate, "törlése");
    deletion.goneText = GoneRecordText("\"" + plate + "\" rendszám");
    // Writing a plate replaces whatever the list holds of it, so only a deletion expects the plate.
    if (!plate.empty())
        deletion.statements.push_back(SaveStatement::Audited(BuildLprBlackListDelete(plate))
                                          .OnExistingRecord(BuildRowGuard(
                                              "lprblacklist", " WHERE `licensePlate`=" + QuotedText(plate))));
    return deletion;
}

RowStatements LprBlackListSaveSection::WriteStatements(const ListRow& row) {
    const std::string plate = row.Text(LPRBLACKLIST_COL_LICENSE_PLATE);
    RowStatements writing;
    if (plate.empty())
        return writing;
    // The DELETE clears any entry the plate already has, so that the INSERT adds the only one. It
    // has no guard, so the plate need not be listed yet. If the INSERT fails, both statements are
    // rolled back together.
    SaveStatement replaced = SaveStatement::Audited(BuildLprBlackListDelete(plate));
    replaced.errorText = PlateErrorText(plate, "frissítése");
    SaveStatement stored =
        SaveStatement::Audited(BuildLprBlackListInsert(plate, row.Text(LPRBLACKLIST_COL_COMMENT)));
    stored.errorText = PlateErrorText(plate, "tárolása");
    // The row-level text is the insertion's, shown for a statement that has no error text of its
    // own.
    writing.errorText = stored.errorText;
    writing.statements = {std::move(replaced), std::move(stored)};
    return writing;
}

/*
 * Builds the SQL shared by the week editors and runs the pending-edits flow that decides whether a
 * shown week is dropped, kept or stored.
 */
#include "editors/weeks/WeekSaving.h"

#include "editors/frame/PendingEditsQuestion.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/IListRows.h"
#include "views/frame/SqlValues.h"

namespace {

// Clears only the changed and delete marks; the row texts and any other flags are left as they
// are.
void ClearEditFlags(IListRows& rows) {
    for (int row = 0; row < rows.RowCount(); ++row)
        rows.SetFlags(row, rows.Flags(row) & ~(ROWFLAG_CHANGED | ROWFLAG_DELETE));
}

} // namespace

std::string BuildRulesRangeDelete(std::string_view table, std::uint32_t groupId, std::string_view firstDay,
                                  std::string_view lastDay) {
    return "DELETE FROM `" + std::string(table) + "` WHERE `groupId` LIKE " + QuotedNumber(groupId) +
           " AND `validFrom` BETWEEN " + QuotedText(firstDay) + " AND " + QuotedText(lastDay);
}

std::string BuildRuleOnDaySelect(std::string_view table, std::string_view fields, std::uint32_t groupId,
                                 std::string_view day) {
    // Sorting by validFrom descending with LIMIT 1 returns the rule in force, so a rule dated
    // before the week still covers its days.
    return "SELECT `validFrom`, " + std::string(fields) + " FROM `" + std::string(table) +
           "` WHERE `groupId` LIKE " + QuotedNumber(groupId) + " AND `validFrom` <= " + QuotedText(day) +
           " ORDER BY `validFrom` DESC LIMIT 1";
}

SetReplacement WeekDeletion(std::string_view table, std::uint32_t groupId, const IListRows& rows,
                            std::string_view errorText) {
    SetReplacement replacement;
    replacement.errorText = std::string(errorText);
    // The range runs from the first row's date to the last row's, so the rows must be in date
    // order, Monday first.
    if (rows.RowCount() > 0)
        replacement.deleteStatement = BuildRulesRangeDelete(table, groupId, rows.Text(0, kDateColumn),
                                                            rows.Text(rows.RowCount() - 1, kDateColumn));
    return replacement;
}

bool SettleWeekEdits(EditorSaveContext& context, IListRows& rows, bool silent,
                     const std::function<SetReplacement()>& replacement) {
    const int changed = rows.ChangedCount();
    const int marked = rows.MarkedCount();
    if (changed + marked == 0) {
        ClearEditFlags(rows);
        return true;
    }
    if (!silent) {
        switch (AskAboutPendingEdits(context.prompter, changed, marked)) {
        case PendingEdits::kKeep:
            return false;
        case PendingEdits::kDrop:
            ClearEditFlags(rows);
            return true;
        case PendingEdits::kSave:
            break;
        }
    }
    // The replacement is built only here, after Yes or a silent save, so Cancel and No never turn
    // the rows into statements.
    const EditorSaveResult result = ReplaceSet(context, replacement());
    // A failed save returns before the flags are cleared, so the edits stay pending.
    if (!result.stored)
        return false;
    if (!silent)
        ShowSavedNotice(context.prompter, result);
    ClearEditFlags(rows);
    return true;
}

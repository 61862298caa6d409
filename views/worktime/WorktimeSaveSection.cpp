/*
 * Turns one edited worktime row into its UPDATE, and after the rows runs the later-days
 * recalculation for each worker noted with a full request. The modified-by and validated-by cells
 * are compared with their texts at load time, which the row's tag finds in the loaded-day list
 * shared with the view. An unchanged person cell is left out of the UPDATE. Each update is written
 * without audit and is guarded by the day's record still existing.
 */
#include "views/worktime/WorktimeSaveSection.h"

#include "common/AbsenceCodes.h"
#include "common/DateTime.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IMessageSink.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/worktime/WorktimeCells.h"
#include "views/worktime/WorktimeStatements.h"

#include <optional>

namespace {

// The cell's value when its text is no longer the loaded one (or nothing is known of the row).
std::optional<std::uint32_t> ChangedValue(const std::string& cell, const std::string* loaded,
                                          std::uint32_t value) {
    // With no loaded day there is nothing to compare against, so the cell counts as changed and
    // its value is written.
    if (loaded != nullptr && cell == *loaded)
        return std::nullopt;
    return value;
}

} // namespace

const LoadedWorktimeDay* WorktimeSaveSection::Loaded(const ListRow& row) const {
    const std::uint32_t tag = row.Tag();
    // Tag 0, no list, or a tag past the end of the list gives no loaded day; tag 3 picks element
    // 2.
    return tag != 0 && m_loaded != nullptr && tag <= m_loaded->size() ? &(*m_loaded)[tag - 1] : nullptr;
}

RowStatements WorktimeSaveSection::WriteStatements(const ListRow& row) {
    const LoadedWorktimeDay* loaded = Loaded(row);
    const std::string modifiedBy = row.Text(WORKTIME_COL_MODIFIED_BY);
    const std::string validatedBy = row.Text(WORKTIME_COL_VALIDATED_BY);

    WorktimeUpdate update;
    update.modifiedBy = ChangedValue(modifiedBy, loaded != nullptr ? &loaded->modifiedBy : nullptr,
                                     ReadIdReference(modifiedBy));
    update.validatedBy = ChangedValue(validatedBy, loaded != nullptr ? &loaded->validatedBy : nullptr,
                                      ReadValidator(validatedBy));
    update.recordType = ParseWorktimeRecordType(row.Text(WORKTIME_COL_RECORD_TYPE));
    update.comment = row.Text(WORKTIME_COL_COMMENT);
    update.recalculation = ReadRecalculation(row.Text(WORKTIME_COL_RECALCULATION));
    update.workGroupId = ReadIdReference(row.Text(WORKTIME_COL_WORKGROUP));
    update.locked = ReadLock(row.Text(WORKTIME_COL_LOCK));
    update.userId = ReadIdReference(row.Text(WORKTIME_COL_WORKER));
    update.date = row.Text(WORKTIME_COL_DATE);
    // Only full requests are noted; FinishOnSlot reads the noted entries.
    if (update.recalculation == kFullRecalculation)
        m_recalculations.Note(update.userId, ParseDateTime(update.date));

    RowStatements writing;
    writing.errorText = kWorktimeSaveErrorText;
    writing.goneText =
        GoneRecordText(IdText(update.userId) + " azonosítójú dolgozó " + update.date + " napi munkaideje");
    writing.statements.push_back(SaveStatement::Unaudited(BuildWorktimeUpdate(update))
                                     .OnExistingRecord(BuildWorktimeDayGuard(update.userId, update.date)));
    return writing;
}

bool WorktimeSaveSection::FinishOnSlot(SaveContext& context) {
    for (const EarliestFullRecalculations::Entry& entry : m_recalculations.Entries()) {
        // The first failing statement shows the save error and returns false, so the
        // recalculations of the remaining workers are not run.
        if (!context.session.Execute(BuildLaterDaysRecalculation(entry.userId, entry.date))) {
            context.messages.ShowError(kWorktimeSaveErrorText);
            return false;
        }
    }
    return true;
}

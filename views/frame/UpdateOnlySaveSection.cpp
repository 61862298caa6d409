/*
 * Makes the save ask only about changed rows and write each changed row whatever its other flags,
 * so nothing is ever deleted.
 */
#include "views/frame/UpdateOnlySaveSection.h"

#include "common/CLanguageTable.h"
#include "common/SafeFormat.h"
#include "ui/list/ListRowFlags.h"

std::string UpdateOnlySaveSection::Question(const IListRows& rows) const {
    return FormatText(g_languageTable.GetText("message_saveChangesOnly"),
                      {static_cast<unsigned>(rows.ChangedCount())});
}

SaveSection::RowTreatment UpdateOnlySaveSection::Treat(std::uint32_t flags) const {
    // The marked flag is never examined: a row that is marked and changed is written, and a row
    // that is only marked is skipped.
    return (flags & ROWFLAG_CHANGED) != 0 ? RowTreatment::kWrite : RowTreatment::kSkip;
}

/*
 * Defines the licence-plate black list view: two columns filled from the plate-ordered select,
 * text editors limited to 16 and 512 characters, and the save section keyed by plate.
 */
#include "views/lprblacklist/LprBlackListView.h"

#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/lprblacklist/LprBlackListSaveSection.h"
#include "views/lprblacklist/LprBlackListStatements.h"

namespace {

constexpr int kPlateLength = 16;
constexpr int kNoteLength = 512;

} // namespace

LprBlackListView::LprBlackListView() : ViewDefinition(kViewLprBlackList) {}

ListPopupSettings LprBlackListView::Popup(const TextLookup& text) const {
    ListPopupSettings popup = ViewDefinition::Popup(text);
    // Unlike the default, which offers the report always, the report entry here is enabled only
    // with the edit right.
    popup.saveReportEnabled = MayEdit();
    return popup;
}

std::vector<ViewColumn> LprBlackListView::Columns() const {
    return {ViewColumn::Keyed(LPRBLACKLIST_COL_LICENSE_PLATE, "report_4_licensePlate", 70),
            ViewColumn::Keyed(LPRBLACKLIST_COL_COMMENT, "report_4_comment", 576)};
}

std::string LprBlackListView::SelectStatement(const ViewFill& /*fill*/) const {
    return BuildLprBlackListSelect();
}

void LprBlackListView::MapRow(const ResultRow& fields, MappedRow& row) const {
    // Field 0 is the plate and field 1 the note, in the order the select names them.
    row.Set(LPRBLACKLIST_COL_LICENSE_PLATE, fields.Text(0));
    row.Set(LPRBLACKLIST_COL_COMMENT, fields.Text(1));
}

std::vector<ColumnEditor> LprBlackListView::Editors() const {
    // Plates are kept in capitals: letters typed are turned into capitals.
    return {ColumnEditor::Text(kPlateLength, false, true), ColumnEditor::Text(kNoteLength, false, false)};
}

std::unique_ptr<SaveSection> LprBlackListView::MakeSaveSection() const {
    // A new section for each save; it keeps no state between rows.
    return std::make_unique<LprBlackListSaveSection>();
}

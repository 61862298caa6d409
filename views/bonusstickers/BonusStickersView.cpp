/*
 * Defines the bonus stickers list: its eight columns, the unfiltered select it runs, how a result
 * row becomes the cells, and which cell may be edited. Only the validity end gets an editor and
 * every other cell is read only. Saves therefore reach BonusStickersSaveSection only as deletions
 * or validity end changes.
 */
#include "views/bonusstickers/BonusStickersView.h"

#include "views/bonusstickers/BonusStickersSaveSection.h"
#include "views/bonusstickers/BonusStickersStatements.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

namespace {

// Matches the "YYYY-MM-DD HH:MM:SS" form that IsValidityEndText accepts, so the editor takes no
// longer text.
constexpr int kValidToLength = 19;
constexpr int kColumnCount = 8;
// The validity end's place in Columns, which is also its index in the editor list; the two must
// keep the same order.
constexpr int kValidToColumn = 6;

} // namespace

BonusStickersView::BonusStickersView() : ViewDefinition(kViewBonusStickers) {}

ListPopupSettings BonusStickersView::Popup(const TextLookup& text) const {
    ListPopupSettings popup = ViewDefinition::Popup(text);
    // Stickers are printed elsewhere, so the list offers no insert; the save report entry follows
    // the edit right.
    popup.insertEnabled = false;
    popup.dontSaveEnabled = false;
    popup.saveReportEnabled = MayEdit();
    return popup;
}

std::vector<ViewColumn> BonusStickersView::Columns() const {
    return {ViewColumn::Keyed(BONUSTICKETS_COL_BARCODE, "report_3_barcode", 80),
            ViewColumn::Keyed(BONUSTICKETS_COL_NAME_OF_COMPANY, "report_3_nameOfCompany", 150),
            ViewColumn::Keyed(BONUSTICKETS_COL_PRINTING_TIME, "report_3_printingTime", 120),
            ViewColumn::Keyed(BONUSTICKETS_COL_USING_TIME, "report_3_usingTime", 120),
            ViewColumn::Keyed(BONUSTICKETS_COL_TICKET_BARCODE, "report_3_ticketBarcode", 150),
            ViewColumn::Keyed(BONUSTICKETS_COL_UNIT_TO_GIVE, "report_3_unitsToGive", 80),
            ViewColumn::Keyed(BONUSTICKETS_COL_VALID_TO, "report_3_validTo", 120),
            ViewColumn::Keyed(BONUSTICKETS_COL_SERVER, "report_1_server", 160)};
}

std::string BonusStickersView::SelectStatement(const ViewFill& /*fill*/) const {
    return BuildBonusStickersSelect();
}

void BonusStickersView::MapRow(const ResultRow& fields, MappedRow& row) const {
    // The result fields come in the select's order: barcode, creator, creation time, using time,
    // ticket barcode, units, validity end, server.
    const std::string& used = fields.Text(3);
    row.Set(BONUSTICKETS_COL_BARCODE, fields.Text(0));
    row.Set(BONUSTICKETS_COL_NAME_OF_COMPANY, fields.Text(1));
    row.Set(BONUSTICKETS_COL_PRINTING_TIME, fields.Text(2));
    // A zero date: not used yet.
    row.Set(BONUSTICKETS_COL_USING_TIME, used.starts_with('0') ? std::string() : used);
    row.Set(BONUSTICKETS_COL_TICKET_BARCODE, fields.Text(4));
    row.Set(BONUSTICKETS_COL_UNIT_TO_GIVE, fields.Text(5));
    row.Set(BONUSTICKETS_COL_VALID_TO, fields.Text(6));
    row.Set(BONUSTICKETS_COL_SERVER, fields.Text(7));
}

std::vector<ColumnEditor> BonusStickersView::Editors() const {
    std::vector<ColumnEditor> editors(kColumnCount, ColumnEditor::None());
    editors[kValidToColumn] = ColumnEditor::Text(kValidToLength, false, false);
    return editors;
}

std::unique_ptr<SaveSection> BonusStickersView::MakeSaveSection() const {
    return std::make_unique<BonusStickersSaveSection>();
}

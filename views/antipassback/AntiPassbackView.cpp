/*
 * Gives the view frame the anti-passback report's three columns, its query and its row mapping.
 * Once the list is filled, it scrolls to the last row.
 */
#include "views/antipassback/AntiPassbackView.h"

#include "common/CLanguageTable.h"
#include "views/antipassback/AntiPassbackStatements.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

AntiPassbackView::AntiPassbackView() : ViewDefinition(kViewAntiPassBackErrors) {}

std::vector<ViewColumn> AntiPassbackView::Columns() const {
    return {ViewColumn::Keyed(ANTIPASSBACK_COL_USER, "report_6_user", 200, "[ID] "),
            ViewColumn::Keyed(ANTIPASSBACK_COL_AREA_SHOULD_STAY, "report_6_areaShouldStay", 300, "[ID] "),
            ViewColumn::Keyed(ANTIPASSBACK_COL_AREA_WHERE_STAY, "report_6_areaWhereStay", 300, "[ID] ")};
}

// The fill is ignored, so the statement is the same whatever the filter holds.
std::string AntiPassbackView::SelectStatement(const ViewFill& /*fill*/) const {
    return BuildAntiPassbackErrorsSelect(g_languageTable.GetText("common_outside"));
}

// The fields come in id-then-name pairs, indexes 0 to 5, in the order of the select's columns.
void AntiPassbackView::MapRow(const ResultRow& fields, MappedRow& row) const {
    row.Set(ANTIPASSBACK_COL_USER, IdReferenceText(fields.Unsigned(0), fields.Text(1)));
    row.Set(ANTIPASSBACK_COL_AREA_SHOULD_STAY, IdReferenceText(fields.Unsigned(2), fields.Text(3)));
    row.Set(ANTIPASSBACK_COL_AREA_WHERE_STAY, IdReferenceText(fields.Unsigned(4), fields.Text(5)));
}

// The count check matters for an empty list, where GetItemCount() - 1 would be -1.
void AntiPassbackView::AfterFill(CMyListCtrl& list) {
    if (list.GetItemCount() > 0)
        list.EnsureRowVisible(list.GetItemCount() - 1);
}

/*
 * Defines the work groups list. It has eight columns, read by one unpaged and unfiltered select of
 * all groups. Each result row's fields 0 to 7 map to the columns in order, and an editor list in
 * the same order covers the columns. Saving goes to a WorkGroupsSaveSection.
 */
#include "views/workgroups/WorkGroupsView.h"

#include "common/OperatorSession.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/workgroups/WorkGroupsSaveSection.h"
#include "views/workgroups/WorkGroupsStatements.h"

namespace {

// The name cell takes up to 64 characters; the shift group and the two transfer limits take up to
// 10 each.
constexpr int kNameLength = 64;
constexpr int kNumberLength = 10;

ColumnEditor YesNoEditor() {
    return ColumnEditor::Choice({g_yesNoChoices.begin(), g_yesNoChoices.end()});
}

} // namespace

WorkGroupsView::WorkGroupsView() : ViewDefinition(kViewWorkGroups) {}

// Column order here is the index order of Editors and of the select's fields; the three must
// change together.
std::vector<ViewColumn> WorkGroupsView::Columns() const {
    return {ViewColumn::Keyed(WORKGROUPS_COL_ID, "report_9_identifier", 70),
            ViewColumn::Keyed(WORKGROUPS_COL_NAME, "report_9_name", 200),
            ViewColumn::Keyed(WORKGROUPS_COL_ENABLE_NIGHT_SHIFT, "report_9_enableNightShift", 200),
            ViewColumn::Keyed(WORKGROUPS_COL_ENABLE_TIME_WAGES, "report_9_enableTimeWages", 200),
            ViewColumn::Keyed(WORKGROUPS_COL_MINUTE_BASED_BALANCE, "report_9_minuteBasedBalance", 120),
            ViewColumn::Keyed(WORKGROUPS_COL_SHIFT_GROUP_ID, "report_9_shiftGroupId", 160),
            ViewColumn::Keyed(WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MIN,
                              "report_9_monthlyBalanceTransferHoursMin", 170),
            ViewColumn::Keyed(WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MAX,
                              "report_9_monthlyBalanceTransferHoursMax", 170)};
}

// The fill is ignored: all groups are listed, with no paging, filter or firm limit.
std::string WorkGroupsView::SelectStatement(const ViewFill& /*fill*/) const {
    return BuildWorkGroupsSelect();
}

void WorkGroupsView::MapRow(const ResultRow& fields, MappedRow& row) const {
    row.Set(WORKGROUPS_COL_ID, IdText(fields.Unsigned(0)));
    row.Set(WORKGROUPS_COL_NAME, fields.Text(1));
    row.Set(WORKGROUPS_COL_ENABLE_NIGHT_SHIFT, YesNoText(fields.Unsigned(2)));
    row.Set(WORKGROUPS_COL_ENABLE_TIME_WAGES, YesNoText(fields.Unsigned(3)));
    row.Set(WORKGROUPS_COL_MINUTE_BASED_BALANCE, YesNoText(fields.Unsigned(4)));
    // No shift group: the server's "0" shows as an empty cell.
    row.Set(WORKGROUPS_COL_SHIFT_GROUP_ID, fields.Text(5) == "0" ? std::string() : fields.Text(5));
    row.Set(WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MIN, fields.Text(6));
    row.Set(WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MAX, fields.Text(7));
}

// The identifier gets no editor. The three switches pick yes or no. The shift group and the limits
// take digit-flagged text of 10 characters.
std::vector<ColumnEditor> WorkGroupsView::Editors() const {
    return {ColumnEditor::None(),
            ColumnEditor::Text(kNameLength, false, false),
            YesNoEditor(),
            YesNoEditor(),
            YesNoEditor(),
            ColumnEditor::Text(kNumberLength, true, false),
            ColumnEditor::Text(kNumberLength, true, false),
            ColumnEditor::Text(kNumberLength, true, false)};
}

std::unique_ptr<SaveSection> WorkGroupsView::MakeSaveSection() const {
    return std::make_unique<WorkGroupsSaveSection>();
}

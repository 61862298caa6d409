/*
 * Defines the time zones list of id and name. The id cell carries IdText of the stored id, and the
 * save section reads it back to tell stored rows from new ones. Only the name can be edited.
 */
#include "views/timezones/TimeZonesView.h"

#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/timezones/TimeZonesSaveSection.h"
#include "views/timezones/TimeZonesStatements.h"

namespace {

// The longest zone name the editor accepts.
constexpr int kNameLength = 64;

} // namespace

TimeZonesView::TimeZonesView() : ViewDefinition(kViewTimeZones) {}

std::vector<ViewColumn> TimeZonesView::Columns() const {
    return {ViewColumn::Keyed(TIMEZONES_COL_ID, "report_11_identifier", 70),
            ViewColumn::Keyed(TIMEZONES_COL_NAME, "report_11_name", 200)};
}

std::string TimeZonesView::SelectStatement(const ViewFill& /*fill*/) const {
    return BuildTimeZonesSelect();
}

void TimeZonesView::MapRow(const ResultRow& fields, MappedRow& row) const {
    // The save section reads this text back through ReadRecordId.
    row.Set(TIMEZONES_COL_ID, IdText(fields.Unsigned(0)));
    row.Set(TIMEZONES_COL_NAME, fields.Text(1));
}

std::vector<ColumnEditor> TimeZonesView::Editors() const {
    // The id column has no editor, because the table assigns it.
    return {ColumnEditor::None(), ColumnEditor::Text(kNameLength, false, false)};
}

std::unique_ptr<SaveSection> TimeZonesView::MakeSaveSection() const {
    return std::make_unique<TimeZonesSaveSection>();
}

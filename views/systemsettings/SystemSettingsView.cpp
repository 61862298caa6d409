/*
 * Defines the system settings list. The select returns group, name and value, with credentials
 * already replaced by the placeholder. MapRow marks every non-credential row so the password
 * editor shows it in clear. Rows can be neither inserted nor marked, so saving through
 * SystemSettingsSaveSection only updates values.
 */
#include "views/systemsettings/SystemSettingsView.h"

#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/systemsettings/SettingKinds.h"
#include "views/systemsettings/SystemSettingsSaveSection.h"
#include "views/systemsettings/SystemSettingsStatements.h"

namespace {

// The longest value the editor takes.
constexpr int kValueLength = 512;

} // namespace

SystemSettingsView::SystemSettingsView() : ViewDefinition(kViewSystemSettings) {}

ListPopupSettings SystemSettingsView::Popup(const TextLookup& text) const {
    ListPopupSettings popup = ViewDefinition::Popup(text);
    popup.insertEnabled = false;
    // With marking off, no row can be marked for deletion, which fits the update-only save
    // section.
    popup.markEnabled = false;
    popup.saveReportEnabled = MayEdit();
    return popup;
}

std::vector<ViewColumn> SystemSettingsView::Columns() const {
    return {ViewColumn::Keyed(CONFIG_COL_GROUP, "report_16_group", 200),
            ViewColumn::Keyed(CONFIG_COL_NAME, "report_16_parameter", 200),
            ViewColumn::Keyed(CONFIG_COL_VALUE, "report_16_value", 600)};
}

std::string SystemSettingsView::SelectStatement(const ViewFill& /*fill*/) const {
    return BuildSystemSettingsSelect();
}

void SystemSettingsView::MapRow(const ResultRow& fields, MappedRow& row) const {
    row.Set(CONFIG_COL_GROUP, fields.Text(0));
    row.Set(CONFIG_COL_NAME, fields.Text(1));
    // The test uses the name the select returned. A credential row stays without the flag, so its
    // cell shows the placeholder masked and opens empty for editing.
    if (!IsSecretSettingName(fields.Text(1)))
        row.flags |= ROWFLAG_SHOW_PASSWORD;
    row.Set(CONFIG_COL_VALUE, fields.Text(2));
}

std::string SystemSettingsView::EmptyResultText() const {
    return "Nincs rendszerváltozó a rendszerben.";
}

std::vector<ColumnEditor> SystemSettingsView::Editors() const {
    // The password editor draws and edits in clear on rows with ROWFLAG_SHOW_PASSWORD, and opens a
    // credential's cell empty for a new value.
    return {ColumnEditor::None(), ColumnEditor::None(), ColumnEditor::Password(kValueLength, false, false)};
}

// Each call makes a new save section. Its share and emergency flags therefore start false for
// every save.
std::unique_ptr<SaveSection> SystemSettingsView::MakeSaveSection() const {
    return std::make_unique<SystemSettingsSaveSection>();
}

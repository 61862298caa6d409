/*
 * Defines the operators list: its columns, their editors and widths, the read of its rows and the
 * choice lists its editors offer. Prepare runs before the rows are read. It clears the shared
 * lists of typed credentials and fills the right template, firm and bus service choices that
 * MapRow and Editors then use. MapRow turns each result row into cells by the column positions of
 * BuildOperatorsSelect, and saving is handed to a new OperatorsSaveSection.
 */
#include "views/operators/OperatorsView.h"

#include "common/CLanguageTable.h"
#include "common/LanguageNames.h"
#include "common/OperatorSession.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IMessageSink.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/operators/ChangedLdapOperators.h"
#include "views/operators/ChangedPasswordOperators.h"
#include "views/operators/OperatorsSaveSection.h"
#include "views/operators/OperatorsStatements.h"

namespace {

// The zero-based position of the column settings in Columns, used to keep that column hidden.
constexpr int kColumnSettingsIndex = 8;
constexpr int kLoginNameLength = 32;
constexpr int kNoteLength = 256;
constexpr const char* kMarker = "*****";

std::string NotDefined() {
    return g_languageTable.GetText("common_notDefined");
}

// A choice list: its first entry, then "[id] name" per row read. A failed read leaves the first entry
// alone, and says so unless the list is read silently.
std::vector<std::string> ReadChoices(ViewFill& fill, const std::string& statement, std::string first,
                                     bool silent) {
    // The first entry is always present, so a choice list is never empty even when nothing could
    // be read.
    std::vector<std::string> choices{std::move(first)};
    const ISqlSession::ReadResult result = fill.session.Read(statement, [&choices](const ResultRow& row) {
        choices.push_back(IdReferenceText(row.Unsigned(0), row.Text(1)));
    });
    if (silent || result == ISqlSession::ReadResult::kRead) {
        // Rows pushed before a failing read are dropped, so a silent failure still leaves only the
        // first entry.
        if (result != ISqlSession::ReadResult::kRead)
            choices.resize(1);
        return choices;
    }
    choices.resize(1);
    // A failed query and a failed result read get different messages.
    fill.messages.ShowError(g_languageTable.GetText(result == ISqlSession::ReadResult::kQueryFailed
                                                        ? "message_errorSQLQuery"
                                                        : "message_errorSQLGetResult"));
    return choices;
}

} // namespace

OperatorsView::OperatorsView() : ViewDefinition(kViewOperators) {}

std::vector<ViewColumn> OperatorsView::Columns() const {
    return {ViewColumn::Keyed(INSTALLERS_COL_ID, "report_10_identifier", 70),
            ViewColumn::Keyed(INSTALLERS_COL_LOGIN_NAME, "report_15_loginName", 150),
            ViewColumn::Keyed(INSTALLERS_COL_PASSWORD, "report_15_password", 150),
            ViewColumn::Keyed(INSTALLERS_COL_LDAP_USER_NAME, "report_15_ldapUserName", 150),
            ViewColumn::Keyed(INSTALLERS_COL_USER_CLIENT_AS_DEFAULT, "report_15_userClientAsDefault", 150),
            ViewColumn::Keyed(INSTALLERS_COL_USER_ID, "report_15_user", 250, "[ID] "),
            ViewColumn::Keyed(INSTALLERS_COL_FIRM, "report_15_company", 250, "[ID] "),
            ViewColumn::Keyed(INSTALLERS_COL_RIGHTS, "report_15_rights", 300, "[ID] "),
            ViewColumn::Literal(INSTALLERS_COL_COLUMN_WIDTHS, "columnWidths", 0),
            ViewColumn::Literal(INSTALLERS_COL_LANGUAGE, "Language", 150),
            ViewColumn::Keyed(INSTALLERS_COL_NOTE, "report_1_note", 300),
            ViewColumn::Keyed(INSTALLERS_COL_BUS_SERVICE_ID, "report_15_busServiceId", 250)};
}

int OperatorsView::StartWidth(int columnIndex, int savedWidth) const {
    // The column settings stay hidden whatever was saved.
    return columnIndex == kColumnSettingsIndex ? 0 : savedWidth;
}

std::uint32_t OperatorsView::ConfigurableColumns() const {
    // Leaves index 8, the hidden column settings, out of both ranges so that the user cannot
    // configure it.
    return MakeBitRangeMask(0, 7) | MakeBitRangeMask(9, 11);
}

void OperatorsView::Prepare(ViewFill& fill) {
    // The ids noted during the previous fill refer to cells that this fill replaces with fresh
    // markers, so they are forgotten before any row is read.
    g_changedLdapOperatorIds.clear();
    g_changedPasswordOperatorIds.clear();
    // Right templates are read silently: on failure the editor offers only the first entry and no
    // message is shown, while the firm and bus service reads report their failures.
    m_rightTemplates = ReadChoices(fill, BuildRightTemplatesSelect(), "[0000000000] -", true);
    m_firms = ReadChoices(fill, BuildOperatorFirmsSelect(), IdReferenceText(0, NotDefined()), false);
    m_busServices = ReadChoices(fill, BuildBusServicesSelect(), IdReferenceText(0, NotDefined()), false);
}

std::string OperatorsView::SelectStatement(const ViewFill& fill) const {
    return BuildOperatorsSelect(NotDefined(), g_operatorFirmId, fill.filterSql);
}

void OperatorsView::MapRow(const ResultRow& fields, MappedRow& row) const {
    const bool mayEdit = MayEdit();
    row.Set(INSTALLERS_COL_ID, IdText(fields.Unsigned(0)));
    row.Set(INSTALLERS_COL_LOGIN_NAME, fields.Text(1));
    // Without the edit right, both credential cells show the marker even when nothing is stored,
    // so such a viewer cannot tell which operators have one.
    row.Set(INSTALLERS_COL_PASSWORD, mayEdit ? fields.Text(2) : kMarker);
    row.Set(INSTALLERS_COL_LDAP_USER_NAME, mayEdit ? fields.Text(3) : kMarker);
    row.Set(INSTALLERS_COL_USER_CLIENT_AS_DEFAULT, YesNoText(fields.Unsigned(4)));
    row.Set(INSTALLERS_COL_USER_ID, IdReferenceText(fields.Unsigned(5), fields.Text(6)));
    row.Set(INSTALLERS_COL_FIRM, IdReferenceText(fields.Unsigned(7), fields.Text(8)));
    // An id found in no entry shows the first entry, e.g. a template deleted since, or any id
    // after a failed template read.
    std::string rights = m_rightTemplates.empty() ? std::string() : m_rightTemplates.front();
    for (const std::string& entry : m_rightTemplates) {
        if (ReadIdReference(entry) == fields.Unsigned(9)) {
            rights = entry;
            break;
        }
    }
    row.Set(INSTALLERS_COL_RIGHTS, rights);
    row.Set(INSTALLERS_COL_COLUMN_WIDTHS, fields.Text(10));
    row.Set(INSTALLERS_COL_LANGUAGE, GetLanguageDisplayName(fields.Text(11)));
    row.Set(INSTALLERS_COL_NOTE, fields.Text(12));
    row.Set(INSTALLERS_COL_BUS_SERVICE_ID, IdReferenceText(fields.Unsigned(13), fields.Text(14)));
}

std::vector<ColumnEditor> OperatorsView::Editors() const {
    // One editor per column, in the order of Columns; only an operator bound to no firm can choose
    // the firm, matching the save that forces a bound operator's firm.
    return {ColumnEditor::None(),
            ColumnEditor::Text(kLoginNameLength, false, false),
            ColumnEditor::Password(kLoginNameLength, false, false),
            ColumnEditor::Password(kLoginNameLength, false, false),
            ColumnEditor::Choice({g_yesNoChoices.begin(), g_yesNoChoices.end()}),
            ColumnEditor::None(),
            g_operatorFirmId == 0 ? ColumnEditor::Choice(m_firms) : ColumnEditor::None(),
            ColumnEditor::Choice(m_rightTemplates),
            ColumnEditor::None(),
            ColumnEditor::Choice(g_languageList),
            ColumnEditor::Text(kNoteLength, false, false),
            ColumnEditor::Choice(m_busServices)};
}

std::unique_ptr<SaveSection> OperatorsView::MakeSaveSection() const {
    return std::make_unique<OperatorsSaveSection>();
}

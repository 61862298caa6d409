#include "views/operators/OperatorsSaveSection.h"

#include "common/LanguageNames.h"
#include "common/OperatorSession.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IPrompter.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"
#include "views/frame/SaveFrame.h"
#include "views/operators/ChangedLdapOperators.h"
#include "views/operators/ChangedPasswordOperators.h"
#include "views/operators/OperatorsStatements.h"

#include <algorithm>

namespace {

bool Listed(const std::vector<std::uint32_t>& ids, std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

constexpr const char* kTable = "installers";

std::string NamedOperator(const ListRow& row) {
    return "\"" + row.Text(INSTALLERS_COL_LOGIN_NAME) + "\" nevű felhasználó";
}

std::string OperatorErrorText(const ListRow& row, const char* action) {
    return "Hiba történt a(z) " + NamedOperator(row) + " " + action + " közben (QUERY)!";
}

// Both cells show a marker while their stored value is kept, and what was typed once typed into.
bool HasNoCredential(const ListRow& row) {
    return row.Text(INSTALLERS_COL_PASSWORD).empty() && row.Text(INSTALLERS_COL_LDAP_USER_NAME).empty();
}

OperatorValues ValuesOf(const ListRow& row, std::uint32_t id) {
    OperatorValues values;
    values.name = row.Text(INSTALLERS_COL_LOGIN_NAME);
    // A new row's password cell is all typed; an existing row's holds the marker until typed into.
    if (id == 0 || Listed(g_changedPasswordOperatorIds, id))
        values.password = row.Text(INSTALLERS_COL_PASSWORD);
    values.userClientAsDefault = ReadYesNo(row.Text(INSTALLERS_COL_USER_CLIENT_AS_DEFAULT));
    values.userId = ReadIdReference(row.Text(INSTALLERS_COL_USER_ID));
    // An operator bound to a firm creates and keeps operators of that firm only.
    values.firmId = g_operatorFirmId != 0 ? g_operatorFirmId : ReadIdReference(row.Text(INSTALLERS_COL_FIRM));
    values.rightTemplateId = ReadIdReference(row.Text(INSTALLERS_COL_RIGHTS));
    // The own row's cell was read at the fill; the save frame has just stored the present layout. Another
    // operator's layout is that operator's to store: the cell may be older than what is stored now.
    if (id == 0)
        values.columnSettings = row.Text(INSTALLERS_COL_COLUMN_WIDTHS);
    else if (id == g_operatorId)
        values.columnSettings = g_columnSettings;
    values.language = GetLanguageTableName(row.Text(INSTALLERS_COL_LANGUAGE));
    values.note = row.Text(INSTALLERS_COL_NOTE);
    values.busServiceId = ReadIdReference(row.Text(INSTALLERS_COL_BUS_SERVICE_ID));
    return values;
}

} // namespace

OperatorsSaveSection::OperatorsSaveSection() {
    g_reloginPending = false;
}

RowStatements OperatorsSaveSection::DeleteStatements(const ListRow& row) {
    const std::uint32_t id = ReadRecordId(row.Text(INSTALLERS_COL_ID));
    RowStatements deletion;
    deletion.errorText = OperatorErrorText(row, "törlése");
    deletion.goneText = GoneRecordText(NamedOperator(row));
    // A new row that was marked is neither inserted nor deleted.
    if (id == 0)
        return deletion;
    m_ownRowSaved = m_ownRowSaved || id == g_operatorId;
    deletion.statements.push_back(
        SaveStatement::Unaudited(BuildOperatorDelete(id)).OnExistingRecord(BuildRowGuardById(kTable, id)));
    return deletion;
}

RowStatements OperatorsSaveSection::WriteStatements(const ListRow& row) {
    const std::uint32_t id = ReadRecordId(row.Text(INSTALLERS_COL_ID));
    const OperatorValues values = ValuesOf(row, id);
    const std::string ldapCell = row.Text(INSTALLERS_COL_LDAP_USER_NAME);
    RowStatements writing;
    if (HasNoCredential(row)) {
        // Nobody could log in with it, and the own row would lock its operator out.
        writing.refused = true;
        writing.errorText = "A(z) " + NamedOperator(row) + kNoCredentialText;
        return writing;
    }
    if (id == 0) {
        writing.errorText = OperatorErrorText(row, "létrehozása");
        writing.statements.push_back(SaveStatement::Unaudited(BuildOperatorInsert(values, ldapCell)));
        return writing;
    }
    m_ownRowSaved = m_ownRowSaved || id == g_operatorId;
    writing.errorText = OperatorErrorText(row, "módosítása");
    writing.goneText = GoneRecordText(NamedOperator(row));
    const std::string ldap = LdapAssignment(Listed(g_changedLdapOperatorIds, id), ldapCell);
    writing.statements.push_back(SaveStatement::Unaudited(BuildOperatorUpdate(values, ldap, id))
                                     .OnExistingRecord(BuildRowGuardById(kTable, id)));
    return writing;
}

void OperatorsSaveSection::AfterSave(SaveContext& context) {
    if (!m_ownRowSaved)
        return;
    // The logout's own save returns at once while this is set.
    g_reloginPending = true;
    context.prompter.Inform(kOwnSettingsChangedText, true);
    context.neighbours.RequestRelogin();
}

/*
 * Runs one login pass over the main server connection. It connects, then checks that the server's
 * database version matches the client's. It reads the operator's row into the globals, writes a
 * login event, and loads the language texts, the main menu, the permitted doors, the yes/no texts
 * and the guest preferences. Finally it reconnects to build the list of languages. Every statement
 * runs through two SQL slots as query, get result, fetch. A failure is logged, shown through the
 * showMessage hook and, after the connection, ends in a disconnect.
 */
#include "app/CLoginPass.h"

#include "app/BuildText.h"
#include "app/CConnectionSettings.h"
#include "app/CSlotRowSource.h"
#include "app/CStoredSession.h"
#include "app/LoginStatements.h"
#include "app/LoginTexts.h"
#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "common/DoorGroupRules.h"
#include "common/LanguageNames.h"
#include "common/OperatorSession.h"
#include "net/CServerConnection.h"
#include "net/CSqlRow.h"
#include "net/IConnectionLogSink.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kMainSlot = 0;
constexpr int kSecondSlot = 1;

std::string FieldText(const CSqlRow& row, int index) {
    const char* field = row.GetField(index);
    return field != nullptr ? field : "";
}

// A field read as the C library's unsigned decimal conversion reads it.
std::uint32_t FieldNumber(const CSqlRow& row, int index) {
    // A negative text becomes 0, and a number beyond 32 bits becomes 4294967295.
    const long long value = plat::LeadingInteger(FieldText(row, index));
    return static_cast<std::uint32_t>(
        std::clamp<long long>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // " lang_hu \r\n" gives "lang_hu"; a text of only whitespace gives an empty string.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Columns of the operator statement.
enum OperatorColumn {
    // The enumerators are the field indexes 0 to 15, so their order has to follow the column order
    // of OperatorStatement.
    kOperatorId,
    kOperatorUserId,
    kPersonName,
    kFirmId,
    kFirmName,
    kEventListColumns,
    kViewRights,
    kEditRights,
    kColumnSettings,
    kOperatorName,
    kLanguage,
    kVisibleWindowFlags,
    kDepositRoundTo,
    kDepositCurrency,
    kGuestDontPopup,
    kRightTemplateId,
};

} // namespace

CLoginPass::CLoginPass(CServerConnection& connection, CServerConnection& monitorConnection,
                       CConnectionSettings& settings, IConnectionLogSink& console, Hooks hooks)
    : m_connection(connection), m_monitorConnection(monitorConnection), m_settings(settings),
      m_console(console), m_hooks(std::move(hooks)) {}

void CLoginPass::Log(const std::string& text) {
    m_console.AppendTimestamp();
    m_console.AppendText(text);
}

void CLoginPass::Fail(const std::string& text) {
    Log(text + "\r\n");
    if (m_hooks.showMessage)
        m_hooks.showMessage(text);
}

bool CLoginPass::Run() {
    // These are cleared first, so a failed pass leaves no door texts, preferences or caption from
    // an earlier pass.
    m_permittedDoorTexts.clear();
    m_guestPreferences.clear();
    m_caption.clear();
    if (!m_settings.sessionName.empty())
        Log("Selected stored session: \"" + m_settings.sessionName + "\"\r\n");
    if (!Connect())
        return false;

    Log("Client connection estabilished.\r\n");
    // Both versions are reset, so the log and the caption show kNotAvailable when a version cannot
    // be read.
    g_serverVersion = kNotAvailable;
    g_serverDatabaseVersion = kNotAvailable;
    const bool loggedIn = m_connection.SqlConnect(kMainSlot) && ReadOperatorSession();
    if (loggedIn)
        LoadLanguageList();
    // Both slots are closed whether or not the login succeeded. Only LoadLanguageList opens the
    // second slot.
    m_connection.SqlClose(kSecondSlot);
    m_connection.SqlClose(kMainSlot);

    if (!loggedIn) {
        m_connection.Disconnect();
        Fail(kCannotLoadRightsText);
        return false;
    }
    // The rights come from the operator row or from the supervisor template. An operator with no
    // view rights is refused even though every query succeeded.
    if (g_viewRights == 0) {
        m_connection.Disconnect();
        Fail(kLoginNotPermittedText);
        return false;
    }
    return true;
}

bool CLoginPass::Connect() {
    if (m_settings.useProxy)
        Log("Connecting to \"" + m_settings.host + ":" + std::to_string(m_settings.port) +
            "\" through proxy \"" + m_settings.proxyHost + ":" + std::to_string(m_settings.proxyPort) +
            "\"...\r\n");
    else
        Log("Connecting to \"" + m_settings.host + ":" + std::to_string(m_settings.port) + "\"...\r\n");

    // The session's own CA (if it names one) is trusted for this session only.
    const std::string trustedCa = CStoredSession::TrustedCaFile(m_settings.sessionName);
    const bool tlsRequired = CStoredSession::RequiresTls(m_settings.sessionName);
    // Both connections get the same parameters and TLS rules, but only the main connection
    // connects here.
    for (CServerConnection* connection : {&m_connection, &m_monitorConnection}) {
        connection->SetParameters(m_settings.host, m_settings.port, m_settings.login, m_settings.password,
                                  m_settings.useProxy, m_settings.proxyHost, m_settings.proxyPort,
                                  m_settings.proxyUser, m_settings.proxyPassword);
        connection->SetTrustedCaFile(trustedCa);
        connection->SetTlsRequired(tlsRequired);
    }
    const bool connected = m_connection.Connect();
    // A session whose server has completed a TLS handshake once requires TLS from now on, on both
    // connections and in later runs.
    if (m_connection.HasSeenTls()) {
        m_monitorConnection.SetTlsRequired(true);
        CStoredSession::RememberTlsSeen(m_settings.sessionName);
    }
    if (connected)
        return true;
    Fail(ConnectFailureText(m_connection.GetStatus()));
    return false;
}

bool CLoginPass::ReadOperatorSession() {
    std::string version;
    if (ReadFirstField(DatabaseVersionStatement(), version))
        g_serverDatabaseVersion = version;
    Log("Server's database version: " + g_serverDatabaseVersion + "\r\n");
    // The version is compared before the operator is read, so a mismatched database is never
    // queried for operator data.
    if (g_serverDatabaseVersion != GetClientDatabaseVersion()) {
        Fail(IncompatibleVersionText(g_serverDatabaseVersion));
        return false;
    }
    if (ReadFirstField(ServerVersionStatement(), version))
        g_serverVersion = version;
    Log("Server version: " + g_serverVersion + "\r\n");

    // The server versions must already be read here, because ReadOperatorRow builds the caption
    // from them.
    if (!ReadOperatorRow())
        return false;
    WriteLoginEvent();
    Log("Retrieving language data... ");
    LoadLanguageTexts();
    m_console.AppendText("Done.\r\n");
    Log("Retrieving some common settings... ");
    if (m_hooks.loadMainMenu)
        m_hooks.loadMainMenu();
    LoadDoors();
    g_yesNoChoices = {g_languageTable.GetText("common_no", "[0] "),
                      g_languageTable.GetText("common_yes", "[1] ")};
    LoadGuestPreferences();
    m_console.AppendText("Done.\r\n");
    return true;
}

bool CLoginPass::ReadOperatorRow() {
    CSqlRow row;
    if (!m_connection.SqlQuery(kMainSlot, OperatorStatement(m_settings.login)) ||
        !m_connection.SqlGetResult(kMainSlot) || !m_connection.SqlFetchRow(kMainSlot, row))
        return false;

    // This compares the login as typed, before it is replaced by the name stored on the server.
    g_isAdminOperator = m_settings.login == "admin";
    g_operatorId = FieldNumber(row, kOperatorId);
    g_operatorUserId = FieldNumber(row, kOperatorUserId);
    g_operatorPersonName = FieldText(row, kPersonName);
    g_operatorFirmId = FieldNumber(row, kFirmId);
    g_operatorFirmName = FieldText(row, kFirmName);
    g_eventListColumns = FieldNumber(row, kEventListColumns);
    g_viewRights = FieldNumber(row, kViewRights);
    g_editRights = FieldNumber(row, kEditRights);
    g_columnSettings = FieldText(row, kColumnSettings);
    g_operatorName = FieldText(row, kOperatorName);
    m_settings.login = g_operatorName;
    g_languageTableName = Trimmed(FieldText(row, kLanguage));
    g_visibleWindowFlags = FieldNumber(row, kVisibleWindowFlags);
    g_depositRoundTo = static_cast<int>(plat::LeadingInteger(FieldText(row, kDepositRoundTo)));
    g_depositCurrency = FieldText(row, kDepositCurrency);
    g_guestDontPopupPayInWindow = plat::LeadingInteger(FieldText(row, kGuestDontPopup)) != 0;
    // The supervisor template replaces the row's event list columns and both rights with fixed
    // values.
    if (FieldNumber(row, kRightTemplateId) == kSupervisorTemplateId) {
        g_eventListColumns = kSupervisorEventListColumns;
        g_viewRights = kSupervisorRights;
        g_editRights = kSupervisorRights;
    }
    m_caption = MainWindowCaption(m_settings.sessionName, g_operatorPersonName, g_operatorFirmName,
                                  g_serverVersion, g_serverDatabaseVersion);
    return true;
}

void CLoginPass::WriteLoginEvent() {
    // When the person name is kNotAvailable, the operator's login name goes into the note instead.
    // The statement's result is not checked, so a failed insert does not stop the login.
    const std::string& note = g_operatorPersonName != kNotAvailable ? g_operatorPersonName : m_settings.login;
    m_connection.SqlQuery(kMainSlot, LoginEventStatement(note));
}

void CLoginPass::LoadLanguageTexts() {
    // The table is cleared first, so it stays empty when both attempts below fail.
    g_languageTable.Clear();
    // The table's name is operator data: only a plain lang_ name is put into a statement.
    if (!IsSafeLanguageTableName(g_languageTableName))
        g_languageTableName = std::string(kDefaultLanguageTableName);
    // If the operator's table cannot be queried, the pass retries once with the default table.
    if (!m_connection.SqlQuery(kMainSlot, LanguageTextsStatement(g_languageTableName))) {
        g_languageTableName = std::string(kDefaultLanguageTableName);
        if (!m_connection.SqlQuery(kMainSlot, LanguageTextsStatement(g_languageTableName)))
            return;
    }
    if (!m_connection.SqlGetResult(kMainSlot))
        return;
    CSqlRow row;
    while (m_connection.SqlFetchRow(kMainSlot, row))
        g_languageTable.Add(FieldText(row, 0), FieldText(row, 1));
}

void CLoginPass::LoadDoors() {
    // Group 0 means the operator has no door group, and every door is then permitted.
    g_operatorDoorGroupId = 0;
    std::string group;
    if (ReadFirstField(OperatorDoorGroupStatement(g_operatorUserId), group))
        g_operatorDoorGroupId = static_cast<std::uint32_t>(
            std::clamp<long long>(plat::LeadingInteger(group), 0, std::numeric_limits<std::uint32_t>::max()));
    CSlotRowSource rows(m_connection, kMainSlot);
    std::vector<CDoorAccessRule> rules;
    if (g_operatorDoorGroupId != 0)
        rules = CollectDoorGroupRules(rows, g_operatorDoorGroupId, 0, 0xFFFFFFFF);

    std::vector<std::vector<std::string>> doors;
    rows.Select(DoorsStatement(), doors);
    for (const auto& door : doors) {
        // Rows with fewer than two fields are skipped, because the id and the name are both
        // needed.
        if (door.size() < 2)
            continue;
        const auto id = static_cast<std::uint32_t>(std::clamp<long long>(
            plat::LeadingInteger(door[0]), 0, std::numeric_limits<std::uint32_t>::max()));
        if (g_operatorDoorGroupId == 0 || RulesContainDoor(rules, id))
            m_permittedDoorTexts.push_back(FormatDoorText(id, door[1]));
    }
}

void CLoginPass::LoadGuestPreferences() {
    std::string list;
    // The read's result is not checked: when it fails, the list stays empty before parsing.
    ReadFirstField(GuestPreferenceStatement(), list);
    m_guestPreferences = ParseGuestPreferences(list);
}

void CLoginPass::LoadLanguageList() {
    // Both slots are needed: the list of tables keeps its result open on the main slot while each
    // table's title is fetched on the second slot.
    if (!m_connection.Connect() || !m_connection.SqlConnect(kMainSlot) ||
        !m_connection.SqlConnect(kSecondSlot) ||
        !m_connection.SqlQuery(kMainSlot, LanguageTablesStatement()) || !m_connection.SqlGetResult(kMainSlot))
        return;
    // The list is cleared only once the setup has succeeded, so a failed setup keeps the previous
    // list.
    g_languageList.clear();
    CSqlRow table;
    CSqlRow title;
    while (m_connection.SqlFetchRow(kMainSlot, table)) {
        const std::string name = FieldText(table, 0);
        if (!IsSafeLanguageTableName(name))
            continue;
        // Tables whose title query returns no row are left out of the list.
        if (m_connection.SqlQuery(kSecondSlot, LanguageTitleStatement(name)) &&
            m_connection.SqlGetResult(kSecondSlot) && m_connection.SqlFetchRow(kSecondSlot, title))
            g_languageList.push_back(LanguageListEntry(name, FieldText(title, 0)));
    }
}

bool CLoginPass::ReadFirstField(const std::string& statement, std::string& value) {
    CSqlRow row;
    if (!m_connection.SqlQuery(kMainSlot, statement) || !m_connection.SqlGetResult(kMainSlot) ||
        !m_connection.SqlFetchRow(kMainSlot, row))
        return false;
    // On failure value is left untouched, so callers keep the value it had before, such as
    // kNotAvailable.
    value = FieldText(row, 0);
    return true;
}

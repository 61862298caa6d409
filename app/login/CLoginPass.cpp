/*
 * Runs one login over the UI thread's connection. Run hands the same parameters to both
 * connections and connects only m_connection. It then holds slots 0 and 1 in scoped CQuerySequence
 * objects while ReadOperatorSession runs its steps in order on slot 0, and LoadLanguageList uses
 * both slots. The steps fill process globals plus the pass's own door texts, guest discounts and
 * caption; Run clears these first so that each pass starts empty. Any failure after connecting
 * disconnects m_connection and goes through Fail, which logs to the console and shows a message
 * when the hook is set.
 */
#include "app/login/CLoginPass.h"

#include "app/login/CConnectionSettings.h"
#include "app/login/CStoredSession.h"
#include "app/login/LoginStatements.h"
#include "app/login/LoginTexts.h"
#include "app/shell/BuildText.h"
#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "common/DoorGroupRules.h"
#include "common/LanguageNames.h"
#include "common/OperatorSession.h"
#include "net/CQuerySequence.h"
#include "net/CServerConnection.h"
#include "net/CServerRowSource.h"
#include "net/CSqlRow.h"
#include "net/IConnectionLogSink.h"
#include "platform/core/NumberText.h"

namespace {

// Slot 0 carries the pass's statements; slot 1 is used only for language titles, which are read
// while slot 0 is still iterating the table list.
constexpr int kMainSlot = 0;
constexpr int kSecondSlot = 1;

// The statement's first row, when the statement runs and gives one.
bool ReadFirstRow(CQuerySequence& slot, const std::string& statement, CSqlRow& row) {
    // FetchRow is reached only when Read succeeded, so false covers both a failed statement and an
    // empty result.
    return slot.Read(statement) && slot.FetchRow(row);
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // Example: "  lang_de \r\n" gives "lang_de". An all-blank string returns early, before
    // find_last_not_of is used.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Columns of the operator statement.
enum OperatorColumn {
    // Each value is used as a column index in ReadOperatorRow, so the order must follow the column
    // order of OperatorStatement's result.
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
    // The console line gets "\r\n" appended; the message box gets the bare text.
    Log(text + "\r\n");
    if (m_hooks.showMessage)
        m_hooks.showMessage(text);
}

bool CLoginPass::Run() {
    // Results of an earlier pass are cleared, so a failed pass leaves no door texts, discounts or
    // caption behind.
    m_permittedDoorTexts.clear();
    m_guestPreferences.clear();
    m_caption.clear();
    if (!m_settings.sessionName.empty())
        Log("Selected stored session: \"" + m_settings.sessionName + "\"\r\n");
    if (!Connect())
        return false;

    Log("Client connection estabilished.\r\n");
    // Both version globals start as not-available, so a version statement that returns no row
    // leaves that text for the log and the caption.
    g_serverVersion = kNotAvailable;
    g_serverDatabaseVersion = kNotAvailable;
    bool loggedIn = false;
    {
        // The pass holds both slots to its end: they are closed, slot 1 first, however it went.
        CQuerySequence mainSlot(m_connection, kMainSlot, CQuerySequence::SlotHeld::kFromStart);
        CQuerySequence secondSlot(m_connection, kSecondSlot, CQuerySequence::SlotHeld::kFromStart);
        // The language list is read only after a complete operator session, and its own failures
        // do not fail the login.
        loggedIn = mainSlot.OpenSlot() && ReadOperatorSession(mainSlot);
        if (loggedIn)
            LoadLanguageList(mainSlot, secondSlot);
    }

    if (!loggedIn) {
        // Both slots were closed when their scope ended above, so the connection is disconnected
        // only after they are released.
        m_connection.Disconnect();
        Fail(kCannotLoadRightsText);
        return false;
    }
    // An operator whose row, or the supervisor template, gives no view rights is refused after an
    // otherwise complete login, with a message of its own.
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
    // Both connections get the same address, credentials, proxy, CA file and TLS requirement, so
    // the monitor connection is set up for the same server under the same rules.
    for (CServerConnection* connection : {&m_connection, &m_monitorConnection}) {
        connection->SetParameters(m_settings.host, m_settings.port, m_settings.login, m_settings.password,
                                  m_settings.useProxy, m_settings.proxyHost, m_settings.proxyPort,
                                  m_settings.proxyUser, m_settings.proxyPassword);
        connection->SetTrustedCaFile(trustedCa);
        connection->SetTlsRequired(tlsRequired);
    }
    // HasSeenTls is checked whether or not the connect succeeded, so a handshake that completed
    // before a later failure still makes TLS required.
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

bool CLoginPass::ReadOperatorSession(CQuerySequence& mainSlot) {
    CSqlRow version;
    // Without a row, g_serverDatabaseVersion keeps kNotAvailable, and that text is what gets
    // logged and compared below.
    if (ReadFirstRow(mainSlot, DatabaseVersionStatement(), version))
        g_serverDatabaseVersion = version.Text(0);
    Log("Server's database version: " + g_serverDatabaseVersion + "\r\n");
    // The database version must match the client's exactly; the server version read next is only
    // logged and put in the caption.
    if (g_serverDatabaseVersion != GetClientDatabaseVersion()) {
        Fail(IncompatibleVersionText(g_serverDatabaseVersion));
        return false;
    }
    if (ReadFirstRow(mainSlot, ServerVersionStatement(), version))
        g_serverVersion = version.Text(0);
    Log("Server version: " + g_serverVersion + "\r\n");

    if (!ReadOperatorRow(mainSlot))
        return false;
    // The login event's result is not checked, so a failed insert does not stop the login.
    WriteLoginEvent(mainSlot);
    Log("Retrieving language data... ");
    LoadLanguageTexts(mainSlot);
    m_console.AppendText("Done.\r\n");
    Log("Retrieving some common settings... ");
    // The menu hook runs only after the operator row has set the rights and the operator's
    // language texts are loaded.
    if (m_hooks.loadMainMenu)
        m_hooks.loadMainMenu();
    // Without its door group the operator would be given every door: no group read, no login.
    if (!ReadOperatorDoorGroup(mainSlot))
        return false;
    LoadDoors();
    // Set after LoadLanguageTexts, so these texts come from the operator's language table.
    g_yesNoChoices = {g_languageTable.GetText("common_no", "[0] "),
                      g_languageTable.GetText("common_yes", "[1] ")};
    LoadGuestPreferences(mainSlot);
    m_console.AppendText("Done.\r\n");
    return true;
}

bool CLoginPass::ReadOperatorRow(CQuerySequence& mainSlot) {
    CSqlRow row;
    if (!ReadFirstRow(mainSlot, OperatorStatement(m_settings.login), row))
        return false;

    // Admin status comes from the name exactly as typed, before m_settings.login is replaced by
    // the server's operator name a few lines below.
    g_isAdminOperator = m_settings.login == "admin";
    g_operatorId = row.Unsigned(kOperatorId);
    g_operatorUserId = row.Unsigned(kOperatorUserId);
    g_operatorPersonName = row.Text(kPersonName);
    g_operatorFirmId = row.Unsigned(kFirmId);
    g_operatorFirmName = row.Text(kFirmName);
    g_eventListColumns = row.Unsigned(kEventListColumns);
    g_viewRights = row.Unsigned(kViewRights);
    g_editRights = row.Unsigned(kEditRights);
    g_columnSettings = row.Text(kColumnSettings);
    g_operatorName = row.Text(kOperatorName);
    m_settings.login = g_operatorName;
    g_languageTableName = Trimmed(row.Text(kLanguage));
    g_visibleWindowFlags = row.Unsigned(kVisibleWindowFlags);
    g_depositRoundTo = row.Signed(kDepositRoundTo);
    g_depositCurrency = row.Text(kDepositCurrency);
    g_guestDontPopupPayInWindow = row.Signed(kGuestDontPopup) != 0;
    // The supervisor template replaces the row's column, view and edit values outright, whatever
    // the row held.
    if (row.Unsigned(kRightTemplateId) == kSupervisorTemplateId) {
        g_eventListColumns = kSupervisorEventListColumns;
        g_viewRights = kSupervisorRights;
        g_editRights = kSupervisorRights;
    }
    // The caption uses the server versions, so the operator row has to be read after the version
    // statements.
    m_caption = MainWindowCaption(m_settings.sessionName, g_operatorPersonName, g_operatorFirmName,
                                  g_serverVersion, g_serverDatabaseVersion);
    return true;
}

bool CLoginPass::KeepLinkOpen(CQuerySequence& mainSlot) {
    // Short-circuits: Open is called only when the connection reports it is not open.
    return m_connection.IsOpen() || mainSlot.Open();
}

void CLoginPass::WriteLoginEvent(CQuerySequence& mainSlot) {
    // The person name is preferred; when the row gave none (kNotAvailable), the login name is
    // recorded instead.
    const std::string& note = g_operatorPersonName != kNotAvailable ? g_operatorPersonName : m_settings.login;
    mainSlot.Query(LoginEventStatement(note));
}

void CLoginPass::LoadLanguageTexts(CQuerySequence& mainSlot) {
    // The table is cleared first, so every early return below leaves it empty rather than holding
    // texts from an earlier pass.
    g_languageTable.Clear();
    // The table's name is operator data: only a plain lang_ name is put into a statement.
    if (!IsSafeLanguageTableName(g_languageTableName))
        g_languageTableName = std::string(kDefaultLanguageTableName);
    if (!KeepLinkOpen(mainSlot))
        return;
    // If the statement for the operator's table is refused, the default table is tried once, with
    // the link reopened first if needed.
    if (!mainSlot.Query(LanguageTextsStatement(g_languageTableName))) {
        g_languageTableName = std::string(kDefaultLanguageTableName);
        if (!KeepLinkOpen(mainSlot) || !mainSlot.Query(LanguageTextsStatement(g_languageTableName)))
            return;
    }
    if (!mainSlot.GetResult())
        return;
    CSqlRow row;
    while (mainSlot.FetchRow(row))
        g_languageTable.Add(row.Text(0), row.Text(1));
    // Part of a table is no table: every text then shows its key rather than some of them.
    if (!mainSlot.RowsEnded())
        g_languageTable.Clear();
}

bool CLoginPass::ReadOperatorDoorGroup(CQuerySequence& mainSlot) {
    // Reset first, so a failed read cannot leave an earlier operator's group in place.
    g_operatorDoorGroupId = 0;
    if (!KeepLinkOpen(mainSlot) || !mainSlot.Read(OperatorDoorGroupStatement(g_operatorUserId)))
        return false;
    CSqlRow group;
    // A row gives the group id. No row with RowsEnded is a normal end that leaves group 0. No row
    // without RowsEnded is a read error and fails the login.
    if (mainSlot.FetchRow(group))
        g_operatorDoorGroupId = group.Unsigned(0);
    else if (!mainSlot.RowsEnded())
        return false;
    // No row: the operator has no linked person, and so no door group.
    return true;
}

void CLoginPass::LoadDoors() {
    // The rules and the doors each connect and open slot 0 again; the pass closes it at its end.
    CServerRowSource rows(m_connection, kMainSlot, CServerRowSource::SlotAfterSelect::kLeftOpen);
    std::vector<CDoorAccessRule> rules;
    // Group 0 means no door group: no rules are collected and every door in the list below is
    // permitted.
    if (g_operatorDoorGroupId != 0)
        rules = CollectDoorGroupRules(rows, g_operatorDoorGroupId, 0, 0xFFFFFFFF);

    std::vector<std::vector<std::string>> doors;
    rows.Select(DoorsStatement(), doors);
    for (const auto& door : doors) {
        // Rows with fewer than two columns have no name and are skipped.
        if (door.size() < 2)
            continue;
        const std::uint32_t id = plat::LeadingUint32(door[0]);
        // Example: door 12 is kept when the operator has group 0 or when the collected rules
        // contain 12; otherwise it is left out.
        if (g_operatorDoorGroupId == 0 || RulesContainDoor(rules, id))
            m_permittedDoorTexts.push_back(FormatDoorText(id, door[1]));
    }
}

void CLoginPass::LoadGuestPreferences(CQuerySequence& mainSlot) {
    CSqlRow row;
    // A failed statement or a missing row still leads to a parse of an empty list text, so
    // m_guestPreferences is rebuilt on every pass.
    const std::string list = ReadFirstRow(mainSlot, GuestPreferenceStatement(), row) ? row.Text(0) : "";
    m_guestPreferences = ParseGuestPreferences(list);
}

void CLoginPass::LoadLanguageList(CQuerySequence& mainSlot, CQuerySequence& secondSlot) {
    // One ping for both slots: the second is opened on the link the first has just checked.
    if (!mainSlot.Open() || !secondSlot.OpenSlot() || !mainSlot.Read(LanguageTablesStatement()))
        return;
    // The list is cleared only after the table statement succeeded, so a failed read leaves the
    // previous list in place.
    g_languageList.clear();
    CSqlRow table;
    CSqlRow title;
    while (mainSlot.FetchRow(table)) {
        const std::string name = table.Text(0);
        // Each table name goes into the title statement run on slot 1, so names that fail the
        // check are skipped.
        if (!IsSafeLanguageTableName(name))
            continue;
        // Tables without a readable title row are left out of the list.
        if (ReadFirstRow(secondSlot, LanguageTitleStatement(name), title))
            g_languageList.push_back(LanguageListEntry(name, title.Text(0)));
    }
}

/*
 * Builds and runs the login dialog over a CConnectionSettings. OnInitDialog fills the fields from
 * the settings, the remembered session name and that session's stored credentials; Submit checks
 * the ports and copies the fields back. A stored-session combo box with Save, Delete and Load
 * buttons reads and writes CStoredSession values, and each save or load also makes that session
 * the last-used template and writes its connection values to the main key. OnCommand dispatches
 * the proxy check box and the session buttons by their item ids, and choosing an entry in the
 * combo box loads it at once. With autoConnect set, the first OnInitDialog submits without showing
 * the dialog.
 */
#include "app/login/CWRBLoginDlg.h"

#include "app/login/CConnectionSettings.h"
#include "app/login/CStoredSession.h"
#include "app/login/StoredCredentials.h"
#include "app/shell/BuildText.h"
#include "common/StoredValues.h"
#include "platform/core/NumberText.h"
#include "platform/qt/IMessageBox.h"
#include "ui/controls/PlainLabel.h"
#include "ui/pictures/IconResource.h"

#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// kTextLimit caps every text field. kPortDigits allows five digits, so 99999 can still be typed
// and is caught by the kMaxPort checks.
constexpr int kTextLimit = 255;
constexpr int kPortDigits = 5;
constexpr int kProgramIconId = 128;
constexpr std::uint32_t kMaxPort = 0xFFFF;

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

// The field read as the C library's decimal conversion reads it.
std::uint32_t FieldNumber(const QLineEdit* edit) {
    return plat::LeadingUint32(Text(edit));
}

QLineEdit* NewEdit(QWidget* parent, int limit, bool masked) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(limit);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QLineEdit* NewPortEdit(QWidget* parent) {
    QLineEdit* edit = NewEdit(parent, kPortDigits, false);
    // Only digits pass the validator; with the five-digit limit, the largest value that can be
    // typed is 99999.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setFixedWidth(56);
    return edit;
}

QString PortText(std::uint32_t port) {
    return QString::number(port);
}

} // namespace

CWRBLoginDlg::CWRBLoginDlg(CConnectionSettings& settings, QWidget* parent)
    : plat::DialogBase(parent), m_settings(settings) {
    setWindowTitle(QStringLiteral("Login to Korvanta Server..."));
    BuildControls();
}

CWRBLoginDlg::~CWRBLoginDlg() = default;

void CWRBLoginDlg::BuildControls() {
    // The login name is masked like the passwords.
    m_login = NewEdit(this, kTextLimit, true);
    m_password = NewEdit(this, kTextLimit, true);
    m_host = NewEdit(this, kTextLimit, false);
    m_port = NewPortEdit(this);
    m_useProxy = new QCheckBox(QStringLiteral("Use proxy"), this);
    m_proxyHost = NewEdit(this, kTextLimit, false);
    m_proxyPort = NewPortEdit(this);
    m_proxyUser = NewEdit(this, kTextLimit, true);
    m_proxyPassword = NewEdit(this, kTextLimit, true);
    m_sessions = new QComboBox(this);
    // The combo box is editable so a new session name can be typed. NoInsert stops Enter from
    // adding it as an item, so the items come only from FillSessionList.
    m_sessions->setEditable(true);
    m_sessions->setInsertPolicy(QComboBox::NoInsert);
    m_sessions->setMinimumWidth(200);
    auto* connectButton = new QPushButton(QStringLiteral("Connect"), this);
    connectButton->setDefault(true);
    auto* saveButton = new QPushButton(QStringLiteral("Save"), this);
    auto* deleteButton = new QPushButton(QStringLiteral("Delete"), this);
    auto* loadButton = new QPushButton(QStringLiteral("Load"), this);
    m_releaseInfo = new PlainLabel(this);
    m_releaseInfo->setAlignment(Qt::AlignCenter);
    auto* icon = new PlainLabel(this);
    icon->setPixmap(LoadIconResource(kProgramIconId, 32, 32));

    // The captions are the dialog's own (English) texts; screen readers name the fields in the
    // operators' language.
    const std::pair<QWidget*, const char*> names[] = {{m_login, "Felhasználónév"},
                                                      {m_password, "Jelszó"},
                                                      {m_host, "Szerver címe"},
                                                      {m_port, "Szerver portja"},
                                                      {m_useProxy, "Proxy használata"},
                                                      {m_proxyHost, "Proxy címe"},
                                                      {m_proxyPort, "Proxy portja"},
                                                      {m_proxyUser, "Proxy felhasználóneve"},
                                                      {m_proxyPassword, "Proxy jelszava"},
                                                      {m_sessions, "Tárolt munkamenetek"},
                                                      {connectButton, "Kapcsolódás"},
                                                      {saveButton, "Munkamenet mentése"},
                                                      {deleteButton, "Munkamenet törlése"},
                                                      {loadButton, "Munkamenet betöltése"},
                                                      {m_releaseInfo, "Kiadási információ"}};
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf8(name));
    // A combo box is announced by its text: the description says what it is.
    m_sessions->setAccessibleDescription(m_sessions->accessibleName());
    // The combo box's line edit gets the same name, so the text field itself is announced as the
    // session list.
    m_sessions->lineEdit()->setAccessibleName(m_sessions->accessibleName());

    RegisterItem(kIdLogin, m_login);
    RegisterItem(kIdPassword, m_password);
    RegisterItem(plat::kIdOk, connectButton);
    RegisterItem(kIdHost, m_host);
    RegisterItem(kIdPort, m_port);
    RegisterItem(kIdUseProxy, m_useProxy);
    RegisterItem(kIdProxyHost, m_proxyHost);
    RegisterItem(kIdProxyPort, m_proxyPort);
    RegisterItem(kIdProxyUser, m_proxyUser);
    RegisterItem(kIdProxyPassword, m_proxyPassword);
    RegisterItem(kIdSessions, m_sessions);
    RegisterItem(kIdSaveSession, saveButton);
    RegisterItem(kIdDeleteSession, deleteButton);
    RegisterItem(kIdLoadSession, loadButton);
    RegisterItem(kIdReleaseInfo, m_releaseInfo);
    // activated is emitted only when the operator picks an entry, not on clear or setEditText, so
    // refilling the list does not load a session.
    connect(m_sessions, &QComboBox::activated, this, &CWRBLoginDlg::OnSelChangeSession);

    auto* grid = new QGridLayout;
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(new PlainLabel(QStringLiteral("User:"), this), 0, 1);
    grid->addWidget(m_login, 0, 2);
    grid->addWidget(new PlainLabel(QStringLiteral("Pass:"), this), 0, 3);
    grid->addWidget(m_password, 0, 4, 1, 2);
    grid->addWidget(connectButton, 0, 6);
    grid->addWidget(new PlainLabel(QStringLiteral("Server host:"), this), 1, 1);
    grid->addWidget(m_host, 1, 2, 1, 3);
    grid->addWidget(new PlainLabel(QStringLiteral(":"), this), 1, 5, Qt::AlignRight);
    grid->addWidget(m_port, 1, 6);
    grid->addWidget(m_useProxy, 2, 1, 1, 2);
    grid->addWidget(new PlainLabel(QStringLiteral("Proxy:"), this), 3, 1);
    grid->addWidget(m_proxyHost, 3, 2, 1, 3);
    grid->addWidget(new PlainLabel(QStringLiteral(":"), this), 3, 5, Qt::AlignRight);
    grid->addWidget(m_proxyPort, 3, 6);
    grid->addWidget(new PlainLabel(QStringLiteral("User:"), this), 4, 1);
    grid->addWidget(m_proxyUser, 4, 2);
    grid->addWidget(new PlainLabel(QStringLiteral("Pass:"), this), 4, 3);
    grid->addWidget(m_proxyPassword, 4, 4, 1, 3);

    auto* sessionsGroup = new QGroupBox(QStringLiteral("Stored sessions"), this);
    auto* sessionsRow = new QHBoxLayout(sessionsGroup);
    sessionsRow->addWidget(m_sessions, 1);
    sessionsRow->addWidget(saveButton);
    sessionsRow->addWidget(deleteButton);
    sessionsRow->addWidget(loadButton);

    auto* releaseGroup = new QGroupBox(QStringLiteral("Release info"), this);
    auto* releaseRow = new QVBoxLayout(releaseGroup);
    releaseRow->addWidget(m_releaseInfo);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(sessionsGroup);
    layout->addWidget(releaseGroup);
}

bool CWRBLoginDlg::OnInitDialog() {
    const std::string databaseVersion = GetClientDatabaseVersion();
    std::string releaseInfo = GetBuildText();
    // The compatible database line is added only when the client reports a database version.
    if (!databaseVersion.empty())
        releaseInfo += "\nCompatible database version: " + databaseVersion;
    m_releaseInfo->setText(ToQString(releaseInfo));

    FillSessionList();
    const std::string storedTemplate = ReadStoredOrDefault(stored::kTemplate);
    // The remembered name is trimmed before use, just as SessionText trims what the operator
    // types.
    SetSessionText(QString::fromStdString(storedTemplate).trimmed().toStdString());

    m_host->setText(ToQString(m_settings.host));
    // A port of 0 is shown as an empty field rather than "0".
    m_port->setText(m_settings.port != 0 ? PortText(m_settings.port) : QString());
    m_useProxy->setChecked(m_settings.useProxy);
    m_proxyHost->setText(ToQString(m_settings.proxyHost));
    m_proxyPort->setText(m_settings.proxyPort != 0 ? PortText(m_settings.proxyPort) : QString());
    m_proxyUser->setText(ToQString(m_settings.proxyUser));
    m_proxyPassword->setText(ToQString(m_settings.proxyPassword));

    // The login comes from the session the last run used, never from the main key.
    const std::string session = SessionText();
    // The name must match a listed session (FindSession ignores case) before its stored
    // credentials are read; otherwise both fields start empty.
    const bool known = !session.empty() && FindSession(session) >= 0;
    m_login->setText(known ? ToQString(ReadStoredCredential(session, stored::kLogin)) : QString());
    m_password->setText(known ? ToQString(ReadStoredCredential(session, stored::kPassword)) : QString());
    // Enables or disables the proxy fields to match the check box just set.
    OnClickedUseProxy();

    if (m_settings.autoConnect) {
        // Cleared before submitting, so auto-connect happens only once. If Submit refuses a port,
        // the method returns false and the dialog is shown for correction.
        m_settings.autoConnect = false;
        if (Submit()) {
            // The result is set without running exec, so DoModal returns kIdOk and the dialog
            // never appears.
            setResult(plat::kIdOk);
            return true;
        }
    }
    return false;
}

int CWRBLoginDlg::DoModal() {
    if (OnInitDialog())
        return plat::kIdOk;
    return exec();
}

void CWRBLoginDlg::OnOK() {
    if (Submit())
        EndDialog(plat::kIdOk);
}

void CWRBLoginDlg::OnCommand(int id) {
    switch (id) {
    case kIdUseProxy:
        OnClickedUseProxy();
        break;
    case kIdSaveSession:
        OnClickedSaveSession();
        break;
    case kIdDeleteSession:
        OnClickedDeleteSession();
        break;
    case kIdLoadSession:
        OnClickedLoadSession();
        break;
    default:
        plat::DialogBase::OnCommand(id);
        break;
    }
}

bool CWRBLoginDlg::Submit() {
    // A port beyond 16 bits would silently reach another port: refuse it before anything changes.
    const std::uint32_t port = FieldNumber(m_port);
    const std::uint32_t proxyPort = FieldNumber(m_proxyPort);
    // Example: a port field of 70000 exceeds 65535, so its message is shown, focus moves to that
    // field and the settings stay untouched. When both fields are bad, the server port is
    // reported.
    if (port > kMaxPort || proxyPort > kMaxPort) {
        plat::ShowMessage(this,
                          port > kMaxPort ? "Invalid port number (0 - 65535)!"
                                          : "Invalid proxy port number (0 - 65535)!",
                          "KorvantaClient");
        (port > kMaxPort ? m_port : m_proxyPort)->setFocus();
        return false;
    }

    // Writing the trimmed name back normalises the combo box text before it is compared with the
    // stored session.
    SetSessionText(SessionText());
    // Any change to a loaded session's fields, such as a different password, clears the session
    // name. That also means CLoginPass::Connect then finds no session CA file and no TLS
    // requirement for this login.
    if (!IsSameAsStoredSession())
        SetSessionText({});
    m_settings.sessionName = SessionText();
    // The session name, possibly empty, is remembered for the next run before any connection is
    // tried; a failed write only produces a warning.
    if (!WriteStored(stored::kTemplate, m_settings.sessionName))
        ReportFailure("The chosen stored session could not be remembered!");

    // The host fields are trimmed in the dialog as well as in the settings, so the dialog shows
    // exactly what is used.
    m_host->setText(m_host->text().trimmed());
    m_settings.host = Text(m_host);
    // These casts cannot truncate, because both ports were checked against kMaxPort above.
    m_settings.port = static_cast<std::uint16_t>(port);
    m_settings.useProxy = m_useProxy->isChecked();
    m_proxyHost->setText(m_proxyHost->text().trimmed());
    m_settings.proxyHost = Text(m_proxyHost);
    m_settings.proxyPort = static_cast<std::uint16_t>(proxyPort);
    // Login, password and the proxy credentials are taken exactly as typed, without trimming.
    m_settings.login = Text(m_login);
    m_settings.password = Text(m_password);
    m_settings.proxyUser = Text(m_proxyUser);
    m_settings.proxyPassword = Text(m_proxyPassword);
    return true;
}

bool CWRBLoginDlg::IsSameAsStoredSession() const {
    const std::string name = SessionText();
    // A name that is not in the list cannot be the same as a stored session.
    if (name.empty() || FindSession(name) < 0)
        return false;
    const CStoredSession stored = CStoredSession::Read(name);
    // Every field, credentials included, must equal the stored value exactly. Ports are compared
    // as numbers, so a field reading "080" matches a stored 80.
    return stored.login == Text(m_login) && stored.password == Text(m_password) &&
           stored.host == Text(m_host) && stored.port == FieldNumber(m_port) &&
           stored.useProxy == m_useProxy->isChecked() && stored.proxyHost == Text(m_proxyHost) &&
           stored.proxyPort == FieldNumber(m_proxyPort) && stored.proxyUser == Text(m_proxyUser) &&
           stored.proxyPassword == Text(m_proxyPassword);
}

void CWRBLoginDlg::OnClickedUseProxy() {
    const bool enabled = m_useProxy->isChecked();
    // Disabled proxy fields keep their text, and Submit still copies that text into the settings.
    for (QLineEdit* edit : {m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassword})
        edit->setEnabled(enabled);
}

std::optional<CStoredSession> CWRBLoginDlg::SessionFromFields() const {
    CStoredSession session;
    session.login = Text(m_login);
    session.password = Text(m_password);
    session.host = Text(m_host);
    session.port = FieldNumber(m_port);
    session.useProxy = m_useProxy->isChecked();
    session.proxyHost = Text(m_proxyHost);
    session.proxyPort = FieldNumber(m_proxyPort);
    session.proxyUser = Text(m_proxyUser);
    session.proxyPassword = Text(m_proxyPassword);
    // Returns nullopt when either port field holds more than 65535, so nothing is written for such
    // a session.
    if (session.port > kMaxPort || session.proxyPort > kMaxPort)
        return std::nullopt;
    return session;
}

void CWRBLoginDlg::OnClickedSaveSession() {
    const std::string name = SessionText();
    if (name.empty()) {
        plat::ShowMessage(this, "Please give the stored session a name!", "KorvantaClient");
        m_sessions->setFocus();
        return;
    }
    const std::optional<CStoredSession> session = SessionFromFields();
    if (!session) {
        plat::ShowMessage(this, "Invalid port number (0 - 65535)!", "KorvantaClient");
        return;
    }
    // The list is refilled after writing so a new name appears. SetSessionText then replaces the
    // restored edit text with the trimmed name.
    const bool sessionWritten = session->Write(name);
    FillSessionList();
    SetSessionText(name);
    // Saving also makes this the last-used template and writes its connection values to the main
    // key. The results are combined, so one warning covers any failed write.
    bool mainKeyWritten = WriteStored(stored::kTemplate, name);
    mainKeyWritten &= session->WriteToMainKey();
    if (!sessionWritten || !mainKeyWritten)
        ReportFailure("The stored session \"" + name + "\" could not be saved!");
}

void CWRBLoginDlg::OnClickedDeleteSession() {
    const std::string name = SessionText();
    // Only a listed name is deleted; an empty or unknown name does nothing and shows no message.
    if (name.empty() || FindSession(name) < 0)
        return;
    const bool deleted = CStoredSession::Delete(name);
    // The typed text is kept across the refill, so the deleted name stays in the edit field and
    // can be saved again.
    const std::string text = SessionText();
    FillSessionList();
    SetSessionText(text);
    if (!deleted)
        ReportFailure("The stored session \"" + name + "\" could not be deleted!");
}

void CWRBLoginDlg::OnClickedLoadSession() {
    const std::string name = SessionText();
    // FindSession returns -1 for an empty name, so an empty field also gets the not-found message.
    if (FindSession(name) < 0) {
        plat::ShowMessage(this, "Template not found!", "KorvantaClient");
        return;
    }
    const CStoredSession session = CStoredSession::Read(name);
    // Loading fills every field, masked credentials included, then records the session as last
    // used, just as Save does.
    ShowStoredSession(session);
    bool written = WriteStored(stored::kTemplate, name);
    written &= session.WriteToMainKey();
    if (!written)
        ReportFailure("The settings of the stored session \"" + name + "\" could not be saved!");
}

void CWRBLoginDlg::OnSelChangeSession(int index) {
    // Index -1 stands for no entry.
    if (index < 0)
        return;
    // The chosen item's text is put into the edit field first, because OnClickedLoadSession reads
    // the name from there.
    SetSessionText(m_sessions->itemText(index).toStdString());
    OnClickedLoadSession();
}

void CWRBLoginDlg::ShowStoredSession(const CStoredSession& session) {
    m_login->setText(ToQString(session.login));
    m_password->setText(ToQString(session.password));
    m_host->setText(ToQString(session.host));
    // Ports are shown as stored, including 0, whereas OnInitDialog leaves a port of 0 empty.
    m_port->setText(PortText(session.port));
    m_useProxy->setChecked(session.useProxy);
    m_proxyHost->setText(ToQString(session.proxyHost));
    m_proxyPort->setText(PortText(session.proxyPort));
    m_proxyUser->setText(ToQString(session.proxyUser));
    m_proxyPassword->setText(ToQString(session.proxyPassword));
    OnClickedUseProxy();
}

void CWRBLoginDlg::FillSessionList() {
    // The edit text is saved before clear and restored afterwards, so refilling the list does not
    // lose what was typed.
    const QString text = m_sessions->currentText();
    QStringList names;
    for (const std::string& name : CStoredSession::Names())
        names.append(ToQString(name));
    // Names are sorted without regard to case; for example, "beta" falls between "Alpha" and
    // "Gamma".
    names.sort(Qt::CaseInsensitive);
    m_sessions->clear();
    m_sessions->addItems(names);
    m_sessions->setEditText(text);
}

std::string CWRBLoginDlg::SessionText() const {
    return m_sessions->currentText().trimmed().toStdString();
}

void CWRBLoginDlg::SetSessionText(const std::string& text) {
    m_sessions->setEditText(ToQString(text));
}

int CWRBLoginDlg::FindSession(const std::string& name) const {
    if (name.empty())
        return -1;
    // MatchFixedString matches the whole text without regard to case, so "Demo" finds "demo". The
    // result is the item's index, or -1 when there is no match.
    return m_sessions->findText(ToQString(name), Qt::MatchFixedString);
}

void CWRBLoginDlg::ReportFailure(const std::string& text) {
    plat::ShowMessage(this, text, "KorvantaClient", plat::MessageButtons::Ok, plat::MessageIcon::Warning);
}

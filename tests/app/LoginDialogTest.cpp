/*
 * Checks the login dialog against sessions kept in a private settings store. Each test starts with
 * two sessions, "Office A" without a proxy and "Depot" with one. It then reads back what the
 * dialog writes to the main key, to a session's own key and to the connection settings it was
 * given. A scripted message box records the messages the dialog would show instead of popping them
 * up. The tests cover loading a session by choice or by typed name, saving, deleting, automatic
 * connect, and refusing bad ports, an empty name and a save whose credentials cannot be protected.
 */
#include "app/login/CConnectionSettings.h"
#include "app/login/CStoredSession.h"
#include "app/login/CWRBLoginDlg.h"
#include "common/Registry.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/PrivateSettings.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Dlg = CWRBLoginDlg;

CStoredSession Session(const std::string& host, std::uint32_t port, const std::string& login,
                       const std::string& password) {
    CStoredSession session;
    session.host = host;
    session.port = port;
    session.login = login;
    session.password = password;
    return session;
}

class LoginDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs after the members are built, so both sessions are written while m_settings
        // and m_messages are already in place.
        ASSERT_TRUE(Session("iroda.local", 5100, "portas", "kapu-jelszo").Write("Office A"));
        CStoredSession depot = Session("raktar.local", 6200, "raktaros", "raktar-jelszo");
        depot.useProxy = true;
        depot.proxyHost = "proxy.local";
        depot.proxyPort = 3128;
        depot.proxyUser = "proxy-user";
        depot.proxyPassword = "proxy-jelszo";
        ASSERT_TRUE(depot.Write("Depot"));
    }

    QLineEdit* Edit(Dlg& dialog, int id) { return dialog.ItemAs<QLineEdit>(id); }
    QComboBox* Sessions(Dlg& dialog) { return dialog.ItemAs<QComboBox>(Dlg::kIdSessions); }
    void Click(Dlg& dialog, int id) { dialog.ItemAs<QPushButton>(id)->click(); }
    // Starts from "<missing>" so a test can tell a template that was never written from one set to
    // an empty string: LoadOfAnUnknownNameChangesNothing expects the first,
    // ConnectWithAChangedFieldForgetsTheSession the second.
    std::string Template() const {
        std::string text = "<missing>";
        RegistryReadString(HKEY_CURRENT_USER, kKorvantaRegistryKey, "Template", text);
        return text;
    }
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const auto& request : m_messages.Shown())
            texts.push_back(request.text);
        return texts;
    }

    // m_settings supplies the store that Raw, FileText and Folder read back; m_connection is what
    // each dialog reads on opening and fills on Connect.
    PrivateSettings m_settings;
    plat::ScriptedMessageBox m_messages;
    CConnectionSettings m_connection;
};

TEST_F(LoginDialogTest, OpensWithTheMainWindowsValuesAndTheLastSessionsLogin) {
    // The template carries spaces, yet "Office A" is selected, so the name is matched once
    // trimmed. Login and password come from that session, while host and ports come from
    // m_connection.
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, kKorvantaRegistryKey, "Template", "  Office A "));
    m_connection.host = "masik.local";
    m_connection.port = 0;
    m_connection.proxyPort = 0;
    m_connection.login = "not shown";

    Dlg dialog(m_connection);
    EXPECT_FALSE(dialog.OnInitDialog());

    const QComboBox* sessions = Sessions(dialog);
    // The list is in name order, not write order: "Depot" was written second but comes first.
    ASSERT_EQ(sessions->count(), 2);
    EXPECT_EQ(sessions->itemText(0), QStringLiteral("Depot"));
    EXPECT_EQ(sessions->itemText(1), QStringLiteral("Office A"));
    EXPECT_EQ(sessions->currentText(), QStringLiteral("Office A"));
    EXPECT_EQ(Edit(dialog, Dlg::kIdHost)->text(), QStringLiteral("masik.local"));
    EXPECT_EQ(Edit(dialog, Dlg::kIdPort)->text(), QString()) << "a zero port shows an empty field";
    EXPECT_EQ(Edit(dialog, Dlg::kIdProxyPort)->text(), QString());
    EXPECT_EQ(Edit(dialog, Dlg::kIdLogin)->text(), QStringLiteral("portas"));
    EXPECT_EQ(Edit(dialog, Dlg::kIdPassword)->text(), QStringLiteral("kapu-jelszo"));
    EXPECT_FALSE(Edit(dialog, Dlg::kIdProxyHost)->isEnabled());
}

TEST_F(LoginDialogTest, ChoosingAStoredSessionFillsTheFieldsAndConnectKeepsIt) {
    Dlg dialog(m_connection);
    dialog.OnInitDialog();
    QComboBox* sessions = Sessions(dialog);
    sessions->setCurrentIndex(0);
    // QComboBox::setCurrentIndex does not emit activated, which only a user's choice raises, so
    // the test emits it by hand to run the dialog's handler.
    Q_EMIT sessions->activated(0);

    EXPECT_EQ(Edit(dialog, Dlg::kIdHost)->text(), QStringLiteral("raktar.local"));
    EXPECT_EQ(Edit(dialog, Dlg::kIdPort)->text(), QStringLiteral("6200"));
    EXPECT_TRUE(dialog.ItemAs<QCheckBox>(Dlg::kIdUseProxy)->isChecked());
    EXPECT_TRUE(Edit(dialog, Dlg::kIdProxyHost)->isEnabled());
    EXPECT_EQ(Edit(dialog, Dlg::kIdProxyPassword)->text(), QStringLiteral("proxy-jelszo"));
    // Choosing a session already writes the template name and the session's port to the main key,
    // before Connect is pressed.
    EXPECT_EQ(Template(), "Depot");
    EXPECT_EQ(m_settings.Raw(kKorvantaRegistryKey, "Port"), plat::RegistryValue::Dword(6200));

    Click(dialog, plat::kIdOk);
    EXPECT_EQ(dialog.result(), plat::kIdOk);
    EXPECT_EQ(m_connection.sessionName, "Depot");
    EXPECT_EQ(m_connection.host, "raktar.local");
    EXPECT_EQ(m_connection.port, 6200);
    EXPECT_TRUE(m_connection.useProxy);
    EXPECT_EQ(m_connection.proxyPort, 3128);
    EXPECT_EQ(m_connection.login, "raktaros");
    EXPECT_EQ(m_connection.password, "raktar-jelszo");
    EXPECT_EQ(m_connection.proxyUser, "proxy-user");
}

TEST_F(LoginDialogTest, ConnectWithAChangedFieldForgetsTheSession) {
    Dlg dialog(m_connection);
    dialog.OnInitDialog();
    Sessions(dialog)->setEditText(QStringLiteral("Office A"));
    Click(dialog, Dlg::kIdLoadSession);
    // After loading Office A, changing a field breaks the match with the stored session. Connect
    // then clears the session name, the combo text and the template, and keeps the trimmed host
    // and the new port.
    Edit(dialog, Dlg::kIdPort)->setText(QStringLiteral("5101"));
    Edit(dialog, Dlg::kIdHost)->setText(QStringLiteral("  iroda.local  "));

    Click(dialog, plat::kIdOk);
    EXPECT_EQ(m_connection.sessionName, "");
    EXPECT_EQ(Sessions(dialog)->currentText(), QString());
    EXPECT_EQ(Template(), "");
    EXPECT_EQ(m_connection.host, "iroda.local") << "the host is trimmed";
    EXPECT_EQ(m_connection.port, 5101);
}

TEST_F(LoginDialogTest, SavingStoresTheTypedValuesWithTheirTypesAndNoCredentialInClear) {
    Dlg dialog(m_connection);
    dialog.OnInitDialog();
    Edit(dialog, Dlg::kIdLogin)->setText(QStringLiteral("uj-operator"));
    Edit(dialog, Dlg::kIdPassword)->setText(QStringLiteral("Titkos-Jelszó"));
    Edit(dialog, Dlg::kIdHost)->setText(QStringLiteral("uj.local"));
    Edit(dialog, Dlg::kIdPort)->setText(QStringLiteral("5300"));
    dialog.ItemAs<QCheckBox>(Dlg::kIdUseProxy)->click();
    Edit(dialog, Dlg::kIdProxyHost)->setText(QStringLiteral("px.local"));
    Edit(dialog, Dlg::kIdProxyPort)->setText(QStringLiteral("8080"));
    Edit(dialog, Dlg::kIdProxyUser)->setText(QStringLiteral("px-felhasznalo"));
    Edit(dialog, Dlg::kIdProxyPassword)->setText(QStringLiteral("px-titok"));
    // The name has spaces at both ends; the key and the template below use the trimmed "Új
    // telephely".
    Sessions(dialog)->setEditText(QStringLiteral(" Új telephely "));

    Click(dialog, Dlg::kIdSaveSession);

    EXPECT_TRUE(m_messages.Shown().empty());
    const std::string key = "Software\\Korvanta\\Új telephely";
    using plat::RegistryType;
    // Host and proxy host are strings and the ports and proxy flag are numbers. Login and both
    // passwords are Binary, and the search of the file below must find none of them in clear.
    const std::pair<const char*, RegistryType> types[] = {
        {"Host", RegistryType::String},       {"Port", RegistryType::Dword},
        {"UseProxy", RegistryType::Dword},    {"ProxyHost", RegistryType::String},
        {"ProxyPort", RegistryType::Dword},   {"Login", RegistryType::Binary},
        {"Passw", RegistryType::Binary},      {"ProxyLogin", RegistryType::Binary},
        {"ProxyPassw", RegistryType::Binary},
    };
    for (const auto& [name, type] : types) {
        const auto value = m_settings.Raw(key, name);
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value->type, type) << name;
    }
    EXPECT_EQ(m_settings.Raw(key, "Port"), plat::RegistryValue::Dword(5300));
    EXPECT_EQ(m_settings.Raw(key, "UseProxy"), plat::RegistryValue::Dword(1));
    EXPECT_EQ(Template(), "Új telephely");
    EXPECT_EQ(m_settings.Raw(kKorvantaRegistryKey, "Host"), plat::RegistryValue::String("uj.local"));
    EXPECT_EQ(m_settings.Raw(kKorvantaRegistryKey, "ProxyPass")->type, RegistryType::Binary);
    // For the password only "Titkos", its ASCII part, is searched, so the check does not depend on
    // how "ó" is encoded in the file.
    for (const char* secret : {"uj-operator", "Titkos", "px-felhasznalo", "px-titok"})
        EXPECT_EQ(m_settings.FileText().find(secret), std::string::npos) << secret;

    EXPECT_NE(Sessions(dialog)->findText(QStringLiteral("Új telephely")), -1);
    // Reading the session back gives the typed passwords, so the binary values decode to what was
    // entered.
    const CStoredSession stored = CStoredSession::Read("Új telephely");
    EXPECT_EQ(stored.password, "Titkos-Jelszó");
    EXPECT_EQ(stored.proxyPassword, "px-titok");
}

TEST_F(LoginDialogTest, DeletingASessionKeepsTheTextAndTheTemplate) {
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, kKorvantaRegistryKey, "Template", "Office A"));
    Dlg dialog(m_connection);
    dialog.OnInitDialog();

    // No session was picked by hand: OnInitDialog selected "Office A" from the template, and
    // Delete removes that one.
    Click(dialog, Dlg::kIdDeleteSession);

    EXPECT_EQ(CStoredSession::Names(), std::vector<std::string>{"Depot"});
    EXPECT_EQ(Sessions(dialog)->count(), 1);
    EXPECT_EQ(Sessions(dialog)->currentText(), QStringLiteral("Office A"));
    EXPECT_EQ(Template(), "Office A");
    EXPECT_TRUE(m_messages.Shown().empty());

    // A fresh dialog finds a template naming a session that no longer exists, so it fills no login
    // or password.
    Dlg next(m_connection);
    next.OnInitDialog();
    EXPECT_EQ(Edit(next, Dlg::kIdLogin)->text(), QString()) << "the deleted session's login is gone";
    EXPECT_EQ(Edit(next, Dlg::kIdPassword)->text(), QString());
}

TEST_F(LoginDialogTest, LoadFindsANameTypedInAnotherLetterCase) {
    Dlg dialog(m_connection);
    dialog.OnInitDialog();
    Sessions(dialog)->setEditText(QStringLiteral("office a"));

    Click(dialog, Dlg::kIdLoadSession);

    EXPECT_TRUE(m_messages.Shown().empty());
    EXPECT_EQ(Edit(dialog, Dlg::kIdHost)->text(), QStringLiteral("iroda.local"));
    EXPECT_EQ(Edit(dialog, Dlg::kIdLogin)->text(), QStringLiteral("portas"));
    // SetUp saved Office A without setting a proxy port, so this 80 comes from a default.
    EXPECT_EQ(Edit(dialog, Dlg::kIdProxyPort)->text(), QStringLiteral("80"))
        << "defaults show as numbers, 0 too";
    // The template and, after Connect, the session name keep the letter case as typed, not as
    // stored.
    EXPECT_EQ(Template(), "office a");

    Click(dialog, plat::kIdOk);
    EXPECT_EQ(m_connection.sessionName, "office a") << "the same session, whatever the letter case";
}

TEST_F(LoginDialogTest, LoadOfAnUnknownNameChangesNothing) {
    Dlg dialog(m_connection);
    dialog.OnInitDialog();
    Edit(dialog, Dlg::kIdHost)->setText(QStringLiteral("kezzel.local"));
    Sessions(dialog)->setEditText(QStringLiteral("Nincs ilyen"));

    Click(dialog, Dlg::kIdLoadSession);

    // The typed host stays and the template is never written, so a failed load leaves the dialog
    // as it was.
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Template not found!"});
    EXPECT_EQ(Edit(dialog, Dlg::kIdHost)->text(), QStringLiteral("kezzel.local"));
    EXPECT_EQ(Template(), "<missing>");
}

TEST_F(LoginDialogTest, AutoConnectSubmitsTheFirstDialogOnly) {
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, kKorvantaRegistryKey, "Template", "Office A"));
    m_connection.host = "iroda.local";
    m_connection.port = 5100;
    m_connection.proxyPort = 80;
    m_connection.autoConnect = true;

    Dlg first(m_connection);
    // With autoConnect set, DoModal submits at once and clears the flag in m_connection. That is
    // why the second dialog, given the same settings, waits in OnInitDialog.
    EXPECT_EQ(first.DoModal(), plat::kIdOk) << "returns without a modal run";
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(m_connection.autoConnect);
    EXPECT_EQ(m_connection.sessionName, "Office A");
    EXPECT_EQ(m_connection.login, "portas");
    EXPECT_EQ(m_connection.password, "kapu-jelszo");

    Dlg second(m_connection);
    EXPECT_FALSE(second.OnInitDialog()) << "a later pass waits for the operator";
}

TEST_F(LoginDialogTest, RefusedInputChangesNothing) {
    struct Case {
        const char* name;
        QString port;
        QString proxyPort;
        int button;
        std::string message;
    };
    const Case cases[] = {
        {"port beyond 16 bits on Connect", QStringLiteral("70000"), QStringLiteral("80"), plat::kIdOk,
         "Invalid port number (0 - 65535)!"},
        {"proxy port beyond 16 bits on Connect", QStringLiteral("5100"), QStringLiteral("65536"), plat::kIdOk,
         "Invalid proxy port number (0 - 65535)!"},
        {"port beyond 16 bits on Save", QStringLiteral("99999"), QStringLiteral("80"), Dlg::kIdSaveSession,
         "Invalid port number (0 - 65535)!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A message box and connection made for each case, so each case counts only its own
        // message and checks an untouched default port.
        plat::ScriptedMessageBox messages;
        CConnectionSettings connection;
        Dlg dialog(connection);
        dialog.OnInitDialog();
        dialog.show();
        // A name is typed so that Save is refused for the port, not for an empty name.
        Sessions(dialog)->setEditText(QStringLiteral("Harmadik"));
        Edit(dialog, Dlg::kIdPort)->setText(c.port);
        Edit(dialog, Dlg::kIdProxyPort)->setText(c.proxyPort);

        Click(dialog, c.button);

        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, c.message);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open for a correction";
        // Were the port cut to 16 bits, 70000 would become 70000 − 65536 = 4464 instead of staying
        // the default.
        EXPECT_EQ(connection.port, CConnectionSettings().port) << "the 16-bit port is not cut";
        EXPECT_EQ(CStoredSession::Names().size(), 2u);
        EXPECT_EQ(Template(), "<missing>");
    }
}

TEST_F(LoginDialogTest, SavingWithoutANameIsRefused) {
    Dlg dialog(m_connection);
    dialog.OnInitDialog();
    // A name of spaces only counts as no name once trimmed.
    Sessions(dialog)->setEditText(QStringLiteral("   "));
    Edit(dialog, Dlg::kIdLogin)->setText(QStringLiteral("valaki"));

    Click(dialog, Dlg::kIdSaveSession);

    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Please give the stored session a name!"});
    EXPECT_FALSE(m_settings.Raw(kKorvantaRegistryKey, "Login")) << "nothing lands in the main key";
    EXPECT_EQ(CStoredSession::Names().size(), 2u);
}

TEST_F(LoginDialogTest, AFailedSaveIsReportedAndNothingIsInClear) {
    // No credential key can be had: the credentials cannot be protected, so they are not stored.
    const std::string key = m_settings.Folder() + "/Korvanta/credential.key";
    // Removes a key file if one is there (without one it does nothing), then puts a directory in
    // its place, so no key can be read or made at that path.
    std::filesystem::remove(key);
    std::filesystem::create_directories(key);
    Dlg dialog(m_connection);
    dialog.OnInitDialog();
    Edit(dialog, Dlg::kIdLogin)->setText(QStringLiteral("valaki"));
    Edit(dialog, Dlg::kIdPassword)->setText(QStringLiteral("nagyon-titkos"));
    Sessions(dialog)->setEditText(QStringLiteral("Negyedik"));

    Click(dialog, Dlg::kIdSaveSession);

    ASSERT_EQ(m_messages.Shown().size(), 1u);
    // The message names the session, and neither the password nor the login reaches the settings
    // file.
    EXPECT_EQ(m_messages.Shown()[0].text, "The stored session \"Negyedik\" could not be saved!");
    EXPECT_EQ(m_settings.FileText().find("nagyon-titkos"), std::string::npos);
    EXPECT_EQ(m_settings.FileText().find("valaki"), std::string::npos);
}

} // namespace

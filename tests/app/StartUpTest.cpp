// The road from starting the program to a logged-in operator, against the stand-in server.
#include "app/login/CConnectionSettings.h"
#include "app/login/CStoredSession.h"
#include "app/login/CWRBLoginDlg.h"
#include "app/login/LoginTexts.h"
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/shell/CAppObjects.h"
#include "common/CFilterBarState.h"
#include "common/CLanguageTable.h"
#include "common/LanguageNames.h"
#include "common/OperatorSession.h"
#include "common/Registry.h"
#include "editors/users/CUserEditDlg.h"
#include "editors/users/CUserInfoDlg.h"
#include "guest/bonus/CBonusTerminalDlg.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "platform/qt/ScriptedDialogRunner.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/PrivateSettings.h"
#include "tests/app/PrivateStandInDatabase.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/StrippingRelay.h"
#include "ui/ThemeColour.h"
#include "ui/buttons/CDockedPanel.h"
#include "ui/buttons/CToolButton.h"
#include "ui/buttons/ToolButtonLook.h"
#include "views/frame/ViewCatalogue.h"

#include <functional>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Name under which SetUp writes the session. ConnectWithTheSession selects it, and tests find it
// again in the window's settings and in the session's registry key.
constexpr const char* kSession = "Teszt";

// Adds no escaping, so it is only given text that contains no single quote.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

class StartUpTest : public ::testing::Test {
protected:
    // Each test starts with no command-line switches, a freshly created, uniquely named operator,
    // and the stored session pointing at the server from the environment with that server's CA
    // file.
    void SetUp() override {
        m_window.SetCommandLine({});
        m_login = DevServerDatabase::UniqueName("app");
        m_database.CreateOperator(m_login, m_password);
        StoreSession(m_info.host, m_info.port, m_password);
    }
    // Deletes every operator and right template the test created, both the fixture's own and those
    // from CreateOperator.
    void TearDown() override {
        m_database.DeleteOperator(m_login);
        for (const std::string& login : m_moreOperators)
            m_database.DeleteOperator(login);
        for (const std::string& name : m_templates)
            m_database.Execute("DELETE FROM `righttemplates` WHERE `name`=" + Quoted(name));
    }

    // An empty login means the fixture's operator. A failed write marks the test failed and
    // returns from this helper only, not from the calling test.
    void StoreSession(const std::string& host, std::uint16_t port, const std::string& password,
                      const std::string& login = {}) {
        CStoredSession session;
        session.host = host;
        session.port = port;
        session.login = login.empty() ? m_login : login;
        session.password = password;
        ASSERT_TRUE(session.Write(kSession));
        ASSERT_TRUE(CStoredSession::SetTrustedCaFile(kSession, m_info.ca));
    }

    // An answer to one login dialog: pick the stored session and press Connect.
    static int ConnectWithTheSession(CWRBLoginDlg& dialog) {
        // Typing the name and pressing load fills the dialog from the stored session; OK then runs
        // the login, and result() tells how the dialog ended.
        dialog.ItemAs<QComboBox>(CWRBLoginDlg::kIdSessions)->setEditText(QString::fromUtf8(kSession));
        dialog.ItemAs<QPushButton>(CWRBLoginDlg::kIdLoadSession)->click();
        dialog.ItemAs<QPushButton>(plat::kIdOk)->click();
        return dialog.result();
    }

    // Runs the start-up; each login dialog is initialised as the modal run does and then answered by
    // the next answer. With the answers used up the operator cancels.
    bool StartUp(std::vector<std::function<int(CWRBLoginDlg&)>> answers) {
        // The answers are captured by value. A dialog whose OnInitDialog already reports true, as
        // with auto-connect, returns OK without taking an answer, but it still counts in
        // m_dialogs.
        m_window.SetLoginDialogRunner([this, answers](CWRBLoginDlg& dialog) {
            ++m_dialogs;
            if (dialog.OnInitDialog())
                return plat::kIdOk;
            // m_answered is a fixture member, so the index carries across dialogs and tests can
            // read it. With two answers, the third dialog gets index 2 and is cancelled.
            const std::size_t next = m_answered++;
            return next < answers.size() ? answers[next](dialog) : plat::kIdCancel;
        });
        // The main window's initialisation drives the whole start-up, including every login
        // dialog. Its result is false when the program does not go on to the main window.
        return m_window.OnInitDialog();
    }

    // Texts of the message boxes shown through the scripted box, in the order shown.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& request : m_messages.Shown())
            texts.push_back(request.text);
        return texts;
    }
    // Counts eventlist rows with event 26 and the given note. The first test shows the note is the
    // login name when no person is linked.
    int LoginEvents(const std::string& note) {
        return std::stoi(m_database.QueryValue(
            "SELECT COUNT(*) FROM `eventlist` WHERE `event`=26 AND `note`=" + Quoted(note)));
    }
    // An operator whose right template lets it see nothing, or whose language is `language`.
    std::string CreateOperator(std::uint32_t rights, const std::string& language) {
        const std::string templateName = DevServerDatabase::UniqueName("tpl");
        m_database.Execute(
            "INSERT INTO `righttemplates` (`name`, `eventListCols`, `rights`, `rightsEditor`) VALUES (" +
            Quoted(templateName) + ", 1, " + std::to_string(rights) + ", 0)");
        m_templates.push_back(templateName);
        // Reads the template's id back by its unique name to link the installer row to it.
        const std::string id =
            m_database.QueryValue("SELECT `id` FROM `righttemplates` WHERE `name`=" + Quoted(templateName));
        const std::string login = DevServerDatabase::UniqueName("opr");
        m_database.Execute(
            "INSERT INTO `installers` (`name`, `pass`, `rightTemplateId`, `language`) VALUES (" +
            Quoted(login) + ", " + Quoted(m_password) + ", " + id + ", " + Quoted(language) + ")");
        m_moreOperators.push_back(login);
        return login;
    }

    // Members are built in declaration order, so m_info exists before m_database uses it. The
    // window is built after, and destroyed before, the settings, message box and app objects.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    PrivateSettings m_settings;
    plat::ScriptedMessageBox m_messages;
    CAppObjects m_objects;
    CWRBClientDlg m_window;
    std::string m_login;
    std::string m_password = "Kapu-Jelszo-42";
    std::vector<std::string> m_moreOperators;
    std::vector<std::string> m_templates;
    // Dialogs shown and answers taken so far in this test; both start at 0 for each test.
    int m_dialogs = 0;
    std::size_t m_answered = 0;
};

TEST_F(StartUpTest, TheOperatorLandsInTheMainWindow) {
    // A single answer suffices when the stored session's password is right.
    ASSERT_TRUE(StartUp({ConnectWithTheSession}));

    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
    EXPECT_EQ(
        m_window.windowTitle().toStdString(),
        "KorvantaClient - Teszt - <n/a> / <nem tartozik céghez> [Server/Database version: V5.1.3/V5.1.3]");
    EXPECT_EQ(g_operatorName, m_login);
    EXPECT_EQ(m_window.ConnectionSettings().login, m_login);
    EXPECT_EQ(g_viewRights, kSupervisorRights);
    EXPECT_EQ(g_eventListColumns, kSupervisorEventListColumns);
    EXPECT_EQ(LoginEvents(m_login), 1) << "without a linked person the note is the login name";

    // Texts of the operator's table, the menu by rights, the first view.
    EXPECT_EQ(g_languageTableName, "lang_eng");
    EXPECT_EQ(g_languageTable.GetText("menu_file"), "File");
    EXPECT_EQ(m_window.MenuBar()->actions().at(0)->text(), QStringLiteral("File"));
    EXPECT_EQ(m_window.CurrentViewButton(), m_window.ViewButton(0));
    EXPECT_TRUE(m_window.ViewButton(0)->IsPressed());
    EXPECT_EQ(g_currentView, 0);
    EXPECT_EQ(g_viewTitle, "Event list");
    EXPECT_NE(std::find(g_languageList.begin(), g_languageList.end(), "[hun] Magyar"), g_languageList.end());

    // The second choice is the yes text prefixed by its index, "[1] " followed by the table's text
    // for common_yes.
    EXPECT_EQ(g_yesNoChoices[1], "[1] " + g_languageTable.GetText("common_yes"));

    // The controls under the list are the filter bar's, registered from 5000 on; its snapshot holds the
    // event view's period, from now to the end of today, with "auto" ticked.
    ASSERT_NE(m_window.FilterBar(), nullptr);
    // The first of the filter bar's controls registered from 5000 is its date-from picker.
    EXPECT_EQ(m_window.ItemAs<QDateTimeEdit>(5000), m_window.FilterBar()->DateFromPicker());
    const FilterBarSnapshot filters = g_filterBarState.Read();
    EXPECT_TRUE(filters.autoDate);
    EXPECT_EQ(filters.dateTo.wDay, filters.dateFrom.wDay);
    // The end of today is 23:59:59, that is 23*3600 + 59*60 + 59 = 86,399 seconds after midnight.
    EXPECT_EQ(filters.dateTo.wHour * 3600 + filters.dateTo.wMinute * 60 + filters.dateTo.wSecond, 86'399);

    // The panels exist hidden; the start-up console is gone and its text kept.
    ASSERT_NE(g_userEditDlg, nullptr);
    EXPECT_FALSE(g_userEditDlg->isVisible());
    EXPECT_NE(m_window.Item(5029), nullptr);
    EXPECT_NE(g_consoleLogText.find("Selected stored session: \"Teszt\""), std::string::npos)
        << g_consoleLogText;
    EXPECT_NE(g_consoleLogText.find("Client connection estabilished."), std::string::npos);
    EXPECT_NE(g_consoleLogText.find("Server's database version: V5.1.3"), std::string::npos);
    EXPECT_NE(g_consoleLogText.find("Login succeeded."), std::string::npos) << "the connection's own lines";
    EXPECT_NE(g_consoleLogText.find("All done in "), std::string::npos);
    // The password must not appear anywhere in the kept console text.
    EXPECT_EQ(g_consoleLogText.find(m_password), std::string::npos);

    // Settings written back.
    std::string text;
    std::uint32_t number = 0;
    // After the login, the barcode scaling and the port are written under the main key, and the
    // http prefix and port under the session's own key.
    EXPECT_TRUE(RegistryReadString(HKEY_CURRENT_USER, kKorvantaRegistryKey, "BarcodeScaling", text));
    EXPECT_EQ(text, "1.000");
    EXPECT_TRUE(RegistryReadDword(HKEY_CURRENT_USER, kKorvantaRegistryKey, "Port", number));
    EXPECT_EQ(number, m_info.port);
    EXPECT_TRUE(RegistryReadString(HKEY_CURRENT_USER, "Software\\Korvanta\\Teszt", "httpPrefix", text));
    EXPECT_EQ(text, "http");
    EXPECT_TRUE(RegistryReadDword(HKEY_CURRENT_USER, "Software\\Korvanta\\Teszt", "httpPort", number));
    EXPECT_EQ(number, 80u);

    // The view buttons: their views' titles name them, their bevels are the theme's, and click()
    // switches the view as the operator's press does.
    const ToolButtonColourSet theme = ComputeToolButtonColours(g_themeColour, StoredToolButtonFactor(0.2f));
    // Checks all 17 view buttons. The expected colours come from the theme colour with the stored
    // factor, here 0.2.
    for (int view = 0; view < 17; ++view) {
        CToolButton* button = m_window.ViewButton(view);
        EXPECT_EQ(button->accessibleName().toStdString(),
                  g_languageTable.GetText(kViewCatalogue[static_cast<std::size_t>(view)].titleKey))
            << view;
        EXPECT_EQ(button->Colours().light, theme.light) << view;
        EXPECT_EQ(button->Colours().dark, theme.dark) << view;
    }
    m_window.ViewButton(1)->click();
    EXPECT_EQ(g_currentView, 1);
    EXPECT_EQ(m_window.CurrentViewButton(), m_window.ViewButton(1));
    EXPECT_FALSE(m_window.ViewButton(0)->IsPressed());
    // Only tests whose start-up succeeded call TearDown on the window; the failing ones leave it
    // unopened.
    m_window.TearDown();
}

TEST_F(StartUpTest, TheWindowIsBuiltForTheOperatorsRights) {
    // The event list alone, without parking.
    const std::string login = CreateOperator(0x1, "lang_eng");
    StoreSession(m_info.host, m_info.port, m_password, login);
    ASSERT_TRUE(StartUp({ConnectWithTheSession}));

    for (int view = 0; view < 17; ++view)
        EXPECT_EQ(m_window.ViewButton(view)->isVisibleTo(&m_window), view == 0) << view;
    EXPECT_TRUE(m_window.Item(5014)->isVisibleTo(&m_window)) << "the filter button of the event list";
    EXPECT_FALSE(m_window.Item(5015)->isVisibleTo(&m_window)) << "no door opening without parking";

    // The user info panel shows only its left half, its close button at the new top-right corner.
    ASSERT_NE(g_userInfoDlg, nullptr);
    // Half the width of a freshly built dialog plus 6; a 400-wide dialog would give 206.
    EXPECT_EQ(g_userInfoDlg->width(), CUserInfoDlg().width() / 2 + 6);
    EXPECT_FALSE(g_userInfoDlg->Item(CUserInfoDlg::kIdParkingPart)->isVisibleTo(g_userInfoDlg));
    EXPECT_EQ(g_userInfoDlg->Item(CUserInfoDlg::kIdClose)->geometry().topRight(),
              QPoint(g_userInfoDlg->width() - 3, 0));

    // The guest discounts of the site's setting, "10, 20; 50", after 0.
    auto* discounts = g_guestInfoDlg->ItemAs<QComboBox>(CGuestInfoDlg::kIdExtraDiscount);
    // The site's "10, 20; 50" after the leading 0 gives four items: 0, 10, 20, 50. Item 3 is "50",
    // and item 0 stays selected.
    ASSERT_EQ(discounts->count(), 4);
    EXPECT_EQ(discounts->itemText(3), QStringLiteral("50"));
    EXPECT_EQ(discounts->currentIndex(), 0);
    m_window.TearDown();
}

TEST_F(StartUpTest, AWrongPasswordIsDeniedAndTheDialogComesBack) {
    // The stored password is wrong, so the one answer is refused and the second dialog finds no
    // answer and cancels; that makes two dialogs.
    StoreSession(m_info.host, m_info.port, "not-the-password");
    EXPECT_FALSE(StartUp({ConnectWithTheSession}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Access denied!"});
    EXPECT_EQ(m_dialogs, 2);
    EXPECT_EQ(m_window.result(), plat::kIdCancel);
    std::uint32_t port = 0;
    EXPECT_TRUE(RegistryReadDword(HKEY_CURRENT_USER, kKorvantaRegistryKey, "Port", port))
        << "the settings typed survive a failed login";
    EXPECT_EQ(port, m_info.port);
    // A refused password writes no login event.
    EXPECT_EQ(LoginEvents(m_login), 0);
}

TEST_F(StartUpTest, NoServerIsReported) {
    // A loopback port with nothing listening on it.
    StoreSession("127.0.0.1", UnusedLoopbackPort(), m_password);
    EXPECT_FALSE(StartUp({ConnectWithTheSession}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Korvanta server unreachable!"});
}

TEST_F(StartUpTest, AnUntrustedCertificateIsRefused) {
    // A separate server presenting the certificate and key that the server info names untrusted;
    // the only message expected is the TLS failure.
    DevServerProcess::Options options;
    options.certificateFile = m_info.untrustedCert;
    options.keyFile = m_info.untrustedKey;
    DevServerProcess server(m_info, options);
    server.Start();
    StoreSession(server.Host(), server.Port(), m_password);
    EXPECT_FALSE(StartUp({ConnectWithTheSession}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"TLS connection failed!"});
}

TEST_F(StartUpTest, TheSessionsCaIsTrustedForThatSessionOnly) {
    // Masik is written without SetTrustedCaFile. Its connect is refused on TLS, and the second
    // answer, the fixture's session with its CA file, then logs in.
    CStoredSession other;
    other.host = m_info.host;
    other.port = m_info.port;
    other.login = m_login;
    other.password = m_password;
    ASSERT_TRUE(other.Write("Masik"));
    const auto connectWithTheOther = [](CWRBLoginDlg& dialog) {
        dialog.ItemAs<QComboBox>(CWRBLoginDlg::kIdSessions)->setEditText(QStringLiteral("Masik"));
        dialog.ItemAs<QPushButton>(CWRBLoginDlg::kIdLoadSession)->click();
        dialog.ItemAs<QPushButton>(plat::kIdOk)->click();
        return dialog.result();
    };
    // The same server: refused through the session that trusts nothing of its own, then accepted.
    EXPECT_TRUE(StartUp({connectWithTheOther, ConnectWithTheSession}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"TLS connection failed!"});
    // The window keeps the settings of the session that succeeded.
    EXPECT_EQ(m_window.ConnectionSettings().sessionName, kSession);
    m_window.TearDown();
}

// Someone between the program and the server strips "_TLS" from the greeting. A session that has once
// completed a TLS handshake (here: with a wrong password, so the pass fails after it), and a session
// that names a CA file of its own, refuse before anything of the login is sent.
TEST_F(StartUpTest, ASessionThatHasSeenTlsRefusesAGreetingStrippedOfTheOffer) {
    // The stand-in's CA stands for the system's store, so that a session needs no CA file of its own.
    ScopedEnvironment systemTrust("SSL_CERT_FILE", m_info.ca);
    // The relay forwards to the server and passes the greeting unchanged until SetStripping(true)
    // is called.
    StrippingRelay relay(m_info.port);
    StoreSession("127.0.0.1", relay.Port(), m_password);
    CStoredSession other;
    other.host = "127.0.0.1";
    other.port = relay.Port();
    other.login = m_login;
    other.password = "not-the-password";
    ASSERT_TRUE(other.Write("Masik"));
    // Before any handshake, Masik does not require TLS; kSession requires it because SetUp gave it
    // a CA file.
    EXPECT_FALSE(CStoredSession::RequiresTls("Masik"));
    EXPECT_TRUE(CStoredSession::RequiresTls(kSession)) << "it names a CA file";

    const auto connectWithTheOther = [](CWRBLoginDlg& dialog) {
        dialog.ItemAs<QComboBox>(CWRBLoginDlg::kIdSessions)->setEditText(QStringLiteral("Masik"));
        dialog.ItemAs<QPushButton>(CWRBLoginDlg::kIdLoadSession)->click();
        dialog.ItemAs<QPushButton>(plat::kIdOk)->click();
        return dialog.result();
    };
    // Wraps an answer so the relay starts stripping just before that dialog connects.
    const auto strip = [&relay](auto answer) {
        return [&relay, answer](CWRBLoginDlg& dialog) {
            relay.SetStripping(true);
            return answer(dialog);
        };
    };
    // First, Masik connects through the unchanged relay, completes the handshake and is denied its
    // password, which marks it as requiring TLS. Then Masik and kSession each refuse the stripped
    // greeting. With the answers used up, the fourth dialog cancels.
    EXPECT_FALSE(StartUp({connectWithTheOther, strip(connectWithTheOther), strip(ConnectWithTheSession)}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Access denied!", "TLS connection failed!",
                                                    "TLS connection failed!"}));
    EXPECT_TRUE(CStoredSession::RequiresTls("Masik"));
    // While stripping, the relay recorded no bytes from the client, so both refusals came before
    // any login data was sent.
    EXPECT_EQ(relay.StrippedClientBytes(), "");
}

// A site whose server offers no TLS keeps working: the session has never seen TLS and logs in in
// plain text (what stripping there is finds nothing to strip), and it is not marked.
TEST_F(StartUpTest, ASessionThatNeverSawTlsStillLogsInOnAPlainServer) {
    // A server started without TLS, reached through a relay that strips from the first connection
    // on.
    DevServerProcess::Options options;
    options.tls = false;
    DevServerProcess plain(m_info, options);
    plain.Start();
    StrippingRelay relay(plain.Port());
    relay.SetStripping(true);
    CStoredSession session;
    session.host = "127.0.0.1";
    session.port = relay.Port();
    session.login = m_login;
    session.password = m_password;
    ASSERT_TRUE(session.Write(kSession));
    // SetUp stored a CA file for kSession, and Write leaves it in place; removing it keeps the
    // session from requiring TLS.
    ASSERT_TRUE(RegistryDeleteValue(HKEY_CURRENT_USER, "Software\\Korvanta\\Teszt", "TrustedCaFile"));
    ASSERT_TRUE(StartUp({ConnectWithTheSession}));
    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
    EXPECT_FALSE(CStoredSession::RequiresTls(kSession));
    // The login went through in plain text, where the relay could see it.
    EXPECT_NE(relay.StrippedClientBytes().find(m_login), std::string::npos);
    m_window.TearDown();
}

TEST_F(StartUpTest, AnotherDatabaseVersionIsRefusedWithBothMessages) {
    // A separate database with the older version. It also needs its own copy of the operator,
    // which SetUp created only in the shared database.
    PrivateStandInDatabase database(m_info);
    database.Execute("UPDATE `version` SET `version`='V5.0.9' WHERE `name`='database'; "
                     "INSERT INTO `installers` (`name`, `pass`, `rightTemplateId`) VALUES ('" +
                     m_login + "', '" + m_password + "', 1);");
    DevServerProcess::Options options;
    // The server is pointed at this separate database.
    options.extraArguments = {"--database", database.Name()};
    DevServerProcess server(m_info, options);
    server.Start();
    StoreSession(server.Host(), server.Port(), m_password);

    EXPECT_FALSE(StartUp({ConnectWithTheSession}));
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{IncompatibleVersionText("V5.0.9"), kCannotLoadRightsText}));
    // The version the server reported is kept even though the start-up fails.
    EXPECT_EQ(g_serverDatabaseVersion, "V5.0.9");
}

TEST_F(StartUpTest, AnOperatorWhoMaySeeNothingIsRefusedAfterTheLoginEvent) {
    // Rights 0: the password is accepted and the login event is written, and only then is the
    // operator refused.
    const std::string login = CreateOperator(0, "lang_eng");
    StoreSession(m_info.host, m_info.port, m_password, login);
    EXPECT_FALSE(StartUp({ConnectWithTheSession}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Login not permitted!"});
    EXPECT_EQ(LoginEvents(login), 1);
}

TEST_F(StartUpTest, ALanguageNameThatIsNoLanguageTableFallsBackToEnglish) {
    // The language value carries backticks and a second query. The expected result is English
    // texts, and no installer row loaded as a language text.
    const std::string login =
        CreateOperator(1, "lang_hun` WHERE 0 UNION SELECT `name`, `pass` FROM `installers");
    StoreSession(m_info.host, m_info.port, m_password, login);
    ASSERT_TRUE(StartUp({ConnectWithTheSession}));
    EXPECT_EQ(g_languageTableName, "lang_eng");
    EXPECT_EQ(g_languageTable.GetText("menu_file"), "File");
    EXPECT_FALSE(g_languageTable.Find(login)) << "no operator row became a text";
    m_window.TearDown();
}

TEST_F(StartUpTest, CancelInTheLoginDialogEndsTheProgram) {
    // With no answers, the first dialog cancels at once.
    EXPECT_FALSE(StartUp({}));
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_EQ(m_window.result(), plat::kIdCancel);
    EXPECT_TRUE(Messages().empty());
    // No session was loaded, so the title has no session or version part.
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("KorvantaClient"));
}

TEST_F(StartUpTest, AutoConnectIsUsedOnceAndAFailureShowsTheDialogAgain) {
    // The session holds a wrong password. The main key holds the host, the port and, as Template,
    // the session's name, and /auto_connect makes the first dialog connect during its
    // initialisation.
    StoreSession(m_info.host, m_info.port, "not-the-password");
    CConnectionSettings lastUsed;
    lastUsed.host = m_info.host;
    lastUsed.port = m_info.port;
    ASSERT_TRUE(lastUsed.WriteToMainKey());
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, kKorvantaRegistryKey, "Template", kSession));
    m_window.SetCommandLine({"/auto_connect"});

    // The first dialog connects by itself and is denied. The second dialog takes index 0 of the
    // empty answers and cancels, which leaves m_answered at 1.
    EXPECT_FALSE(StartUp({}));
    EXPECT_EQ(m_dialogs, 2) << "the second dialog waits for the operator";
    EXPECT_EQ(m_answered, 1u);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Access denied!"});
}

TEST_F(StartUpTest, TheHelpSwitchShowsTheHelpAndEndsBeforeTheLogin) {
    // The help switch ends the start-up before any login dialog is shown.
    m_window.SetCommandLine({"/help"});
    EXPECT_FALSE(StartUp({ConnectWithTheSession}));
    EXPECT_EQ(m_dialogs, 0);
    ASSERT_EQ(m_messages.Shown().size(), 1u);
    EXPECT_EQ(m_messages.Shown()[0].text,
              "Command line parameters:\n\n/auto_connect\tTry to connect automatically.\n"
              "/bonus_terminal[=issuer]\tRun the bonus terminal instead of the main window.");
    EXPECT_EQ(m_messages.Shown()[0].icon, plat::MessageIcon::Information);
}

// The bonus terminal is a window of its own: after the login it takes the main window's place, and
// closing it ends the program with the operator's logout.
TEST_F(StartUpTest, TheBonusTerminalSwitchOpensTheTerminalInsteadOfTheMainWindow) {
    // The text after "=" becomes the first part of the terminal's title.
    m_window.SetCommandLine({"/bonus_terminal=Duna Bolt"});
    plat::ScriptedDialogRunner runner;
    bool terminal = false;
    QString title;
    // The queued step runs when the terminal is shown modally and records its type and title.
    runner.QueueStep([&](plat::DialogBase& dialog) {
        terminal = qobject_cast<CBonusTerminalDlg*>(&dialog) != nullptr;
        title = dialog.windowTitle();
    });
    const auto logouts = [this] {
        return m_database.QueryValue("SELECT COUNT(*) FROM `eventlist` WHERE `event`=27 AND `note`=" +
                                     Quoted(m_login));
    };
    // Read before the start-up, so that only this run's logout is counted.
    const std::string before = logouts();
    EXPECT_FALSE(StartUp({ConnectWithTheSession}));
    EXPECT_EQ(runner.Runs(), 1);
    EXPECT_TRUE(terminal);
    EXPECT_EQ(title, QStringLiteral("Duna Bolt - Korvanta Bonus Terminal"));
    // Closing the terminal ends the program: the main window is never shown, and its result is
    // cancel.
    EXPECT_EQ(m_window.result(), plat::kIdCancel);
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_EQ(LoginEvents(m_login), 1);
    EXPECT_EQ(std::stoi(logouts()), std::stoi(before) + 1);
}

} // namespace

// The login pass against stand-ins on both query roads: a statement that fails must never widen what
// the operator may do, nor leave the rest of the pass on a dead link.
#include "app/login/CConnectionSettings.h"
#include "app/login/CLoginPass.h"
#include "app/login/CStoredSession.h"
#include "app/login/LoginTexts.h"
#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "common/OperatorSession.h"
#include "net/CServerConnection.h"
#include "net/IConnectionLogSink.h"
#include "tests/app/PrivateSettings.h"
#include "tests/app/PrivateStandInDatabase.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/StatementsAtExit.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kSession = "Teszt";
constexpr const char* kPassword = "Kapu-Jelszo-42";

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

class ConsoleText final : public IConnectionLogSink {
public:
    void AppendTimestamp() override {}
    void AppendText(std::string_view text) override { lines += text; }
    std::string lines;
};

// One login pass of `login` through a stand-in of the test's own on the given road.
struct PassResult {
    bool loggedIn = false;
    std::vector<std::string> doors;
    std::vector<std::string> messages;
    std::string console;
};

PassResult RunPass(const DevServerInfo& info, const std::string& database, bool extended,
                   const std::string& login) {
    DevServerProcess::Options options;
    options.extendedProtocol = extended;
    if (!database.empty())
        options.extraArguments = {"--database", database};
    DevServerProcess server(info, options);
    server.Start();
    EXPECT_TRUE(CStoredSession::SetTrustedCaFile(kSession, info.ca));

    CConnectionSettings settings;
    settings.host = server.Host();
    settings.port = server.Port();
    settings.login = login;
    settings.password = kPassword;
    settings.sessionName = kSession;
    ConsoleText console;
    PassResult result;
    CLoginPass::Hooks hooks;
    hooks.showMessage = [&](const std::string& text) { result.messages.push_back(text); };
    CServerConnection connection;
    CServerConnection monitorConnection;
    CLoginPass pass(connection, monitorConnection, settings, console, std::move(hooks));
    result.loggedIn = pass.Run();
    EXPECT_EQ(connection.IsExtendedProtocol(), extended && result.loggedIn);
    result.doors = pass.PermittedDoorTexts();
    result.console = console.lines;
    return result;
}

class LoginPassTest : public ::testing::Test {
protected:
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    PrivateSettings m_settings;
};

// The operator's language table does not exist, so its statement is refused; on the legacy road that
// ends the link. The texts still come from the English table, and the operator keeps the door group:
// only its door is offered, never every door.
TEST_F(LoginPassTest, ARefusedLanguageTableKeepsTheDoorGroupOnBothRoads) {
    DevServerDatabase database(m_info);
    StatementsAtExit cleanup(database);
    const std::string name = DevServerDatabase::UniqueName("dg");
    database.Execute("INSERT INTO `doorgroups` (`name`) VALUES (" + Quoted(name) + ")");
    cleanup.Add("DELETE FROM `doorgroups` WHERE `name`=" + Quoted(name));
    const std::string group =
        database.QueryValue("SELECT `id` FROM `doorgroups` WHERE `name`=" + Quoted(name));
    database.Execute("INSERT INTO `users` (`name`, `doorGroupId`) VALUES (" + Quoted(name) + ", " + group +
                     ")");
    cleanup.Add("DELETE FROM `users` WHERE `name`=" + Quoted(name));
    const std::string user = database.QueryValue("SELECT `id` FROM `users` WHERE `name`=" + Quoted(name));
    // The group's one door is the test's own, on a bus no demo door uses: other tests add and remove
    // doors meanwhile, so none of theirs can be it.
    const std::uint64_t door = database.ClaimFree(0, 256, [&name](std::uint64_t node) {
        return "INSERT INTO `doors` (`id`, `name`) VALUES (" +
               std::to_string(PackDoorId(static_cast<unsigned>(node), 0, 1015, 0)) + ", " + Quoted(name) +
               ")";
    });
    cleanup.Add("DELETE FROM `doors` WHERE `name`=" + Quoted(name));
    const auto doorId = PackDoorId(static_cast<unsigned>(door), 0, 1015, 0);
    ASSERT_GE(std::stoi(database.QueryValue("SELECT COUNT(*) FROM `doors`")), 2) << "the site has more doors";
    database.Execute("INSERT INTO `doorgrouprules` (`groupId`, `doorId`, `accessMaskOr`) VALUES (" + group +
                     ", " + std::to_string(doorId) + ", 2)");
    cleanup.Add("DELETE FROM `doorgrouprules` WHERE `groupId`=" + group);
    const std::string login = DevServerDatabase::UniqueName("lp");
    database.Execute(
        "INSERT INTO `installers` (`name`, `pass`, `rightTemplateId`, `userId`, `language`) VALUES (" +
        Quoted(login) + ", " + Quoted(kPassword) + ", 1, " + user + ", 'lang_nincs')");
    cleanup.Add(DevServerDatabase::DeleteOperatorStatement(login));

    for (const bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended road" : "legacy road");
        g_languageTable.Clear();
        const PassResult pass = RunPass(m_info, {}, extended, login);
        EXPECT_TRUE(pass.loggedIn) << pass.console;
        EXPECT_TRUE(pass.messages.empty());
        EXPECT_EQ(g_operatorDoorGroupId, static_cast<std::uint32_t>(std::stoul(group)));
        EXPECT_EQ(pass.doors, std::vector<std::string>{FormatDoorText(doorId, name)});
        EXPECT_EQ(g_languageTableName, "lang_eng");
        EXPECT_EQ(g_languageTable.GetText("menu_file"), "File");
    }
}

// The statement that reads the operator's door group fails (here: the server's `users` table lacks the
// column). Reading no group would mean every door, so the login ends with the rights message.
TEST_F(LoginPassTest, AFailedDoorGroupStatementEndsTheLoginOnBothRoads) {
    PrivateStandInDatabase database(m_info);
    database.Execute("INSERT INTO `users` (`id`, `name`, `doorGroupId`) VALUES (7, 'Portas', 3); "
                     "INSERT INTO `doors` (`id`, `name`) VALUES (513, 'Bejárat'), (1025, 'Kijárat'); "
                     "INSERT INTO `installers` (`name`, `pass`, `rightTemplateId`, `userId`, `language`) "
                     "VALUES ('portas', '" +
                     std::string(kPassword) +
                     "', 1, 7, 'lang_eng'); "
                     "ALTER TABLE `users` DROP COLUMN `doorGroupId`;");
    for (const bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended road" : "legacy road");
        const PassResult pass = RunPass(m_info, database.Name(), extended, "portas");
        EXPECT_FALSE(pass.loggedIn);
        EXPECT_EQ(pass.messages, std::vector<std::string>{kCannotLoadRightsText});
        EXPECT_TRUE(pass.doors.empty());
    }
}

// A database whose version cannot be read is not a database of this client's version.
TEST_F(LoginPassTest, AMissingOrUnreadableDatabaseVersionRefusesTheLogin) {
    struct Case {
        const char* what;
        const char* statement;
    };
    const Case cases[] = {
        {"no database row", "DELETE FROM `version` WHERE `name`='database';"},
        {"no version table", "DROP TABLE `version`;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrivateStandInDatabase database(m_info);
        database.Execute("INSERT INTO `installers` (`name`, `pass`, `rightTemplateId`) VALUES ('portas', '" +
                         std::string(kPassword) + "', 1); " + c.statement);
        const PassResult pass = RunPass(m_info, database.Name(), true, "portas");
        EXPECT_FALSE(pass.loggedIn);
        EXPECT_EQ(g_serverDatabaseVersion, kNotAvailable);
        EXPECT_EQ(pass.messages,
                  (std::vector<std::string>{IncompatibleVersionText(kNotAvailable), kCannotLoadRightsText}));
    }
}

} // namespace

// The fixture's stand-in as the integration tests of other folders see it, and stand-in processes of
// a test's own (DevServerProcess).

#include "tests/devserver/WireClient.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/StatementsAtExit.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Default options, changed by a captureless lambda that converts to the function pointer this
// takes.
DevServerProcess::Options WithOptions(void (*change)(DevServerProcess::Options&)) {
    DevServerProcess::Options options;
    change(options);
    return options;
}

TEST(DevServerFixtureTest, ServesTheOperatorItPrints) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    WireClient client;
    ASSERT_TRUE(client.Connect(info.host, info.port));
    ASSERT_TRUE(client.GreetingOffersTls());
    ASSERT_TRUE(client.StartTls(info.ca, info.host));
    EXPECT_EQ(client.LogIn(info.login, info.password), "+OK\r\n");
    // The query runs on slot 0, and FetchRowBytes then reads that slot's row as raw bytes,
    // compared against fixed bytes.
    EXPECT_EQ(client.Query(0, "SELECT `version` FROM `version` WHERE `name`='database' LIMIT 1"), 0);
    EXPECT_EQ(client.FetchRowBytes(0), std::string("\x01\0\0\0\x07\0\0\0V5.1.3\0", 15));

    // A wrong password, at an operator of the test's own: a refusal slows down the next guesses at
    // the name, and the fixture's operator is the one every other suite logs in as.
    DevServerDatabase database(info);
    const std::string login = DevServerDatabase::UniqueName("refused");
    database.CreateOperator(login, "the password");
    // Holds the statement that deletes the test's own operator, tied to the scope of this test.
    const StatementsAtExit cleanup(database, DevServerDatabase::DeleteOperatorStatement(login));
    WireClient right;
    // The right password opens a link, so the refusal below can come only from the wrong password.
    EXPECT_TRUE(right.Open(info.host, info.port, info.ca, login, "the password"));
    WireClient wrong;
    ASSERT_TRUE(wrong.Connect(info.host, info.port));
    ASSERT_TRUE(wrong.StartTls(info.ca, info.host));
    EXPECT_EQ(wrong.LogIn(login, "not the password").front(), '-');
}

// Temporary tables live in the server's temporary folder: in a folder shared with another server
// their files collide, and the server does not start.
TEST(DevServerFixtureTest, TheDatabaseKeepsItsTemporaryFilesInAFolderOfItsOwn) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    DevServerDatabase database(info);
    // canonical resolves links on both sides, so a folder reached through a link to the shared
    // temporary folder is still caught.
    const std::filesystem::path temporary =
        std::filesystem::canonical(database.QueryValue("SELECT @@tmpdir"));
    EXPECT_NE(temporary, std::filesystem::canonical(std::filesystem::temp_directory_path()));
    EXPECT_NE(temporary, std::filesystem::path("/tmp"));
    EXPECT_NE(temporary, std::filesystem::path("/var/tmp"));
}

TEST(DevServerProcessTest, RestartsOnTheSamePort) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    DevServerProcess server(info);
    server.Start();
    const auto port = server.Port();
    WireClient before;
    ASSERT_TRUE(before.Open(server.Host(), port, info.ca, info.login, info.password));
    // The port is read again after the restart, to show the same port is reused rather than a new
    // one taken.
    server.Restart();
    EXPECT_EQ(server.Port(), port);
    // The old link gets no reply at all, an empty optional rather than an error code.
    EXPECT_FALSE(before.Command(26).has_value()) << "the old link is gone";
    WireClient after;
    EXPECT_TRUE(after.Open(server.Host(), port, info.ca, info.login, info.password));
    EXPECT_EQ(after.Command(26), 0);
}

TEST(DevServerProcessTest, OptionsShapeWhatTheClientMeets) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    {
        // With the extended protocol off, command 24 gets the same refusal the in-process server
        // gives.
        DevServerProcess legacyOnly(info, WithOptions([](auto& o) { o.extendedProtocol = false; }));
        legacyOnly.Start();
        WireClient client;
        ASSERT_TRUE(client.Open(legacyOnly.Host(), legacyOnly.Port(), info.ca, info.login, info.password));
        EXPECT_EQ(client.QueryExtended(0, "select now()"), "-NOTSUPPORTED");
    }
    {
        DevServerProcess plain(info, WithOptions([](auto& o) { o.tls = false; }));
        plain.Start();
        WireClient client;
        ASSERT_TRUE(client.Connect(plain.Host(), plain.Port()));
        // A server started without TLS does not offer it in its greeting.
        EXPECT_FALSE(client.GreetingOffersTls());
    }
    struct Certificate {
        const char* name;
        std::string certificate;
        std::string key;
    } const refused[] = {{"wrong name", info.wrongNameCert, info.wrongNameKey},
                         {"untrusted CA", info.untrustedCert, info.untrustedKey}};
    // Servers whose certificate carries the wrong name or comes from another CA start, but a
    // client that trusts only the fixture's CA cannot complete TLS with them.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        DevServerProcess::Options options;
        options.certificateFile = c.certificate;
        options.keyFile = c.key;
        DevServerProcess server(info, options);
        server.Start();
        WireClient client;
        ASSERT_TRUE(client.Connect(server.Host(), server.Port()));
        EXPECT_FALSE(client.StartTls(info.ca, server.Host()));
    }
}

} // namespace

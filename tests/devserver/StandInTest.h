#pragma once

#include "devserver/DevServer.h"
#include "tests/devserver/WireClient.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A stand-in server in this test process, against the fixture's MariaDB, with an operator of the
// test's own.
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Options as the fixture runs the stand-in (TLS with the fixture's certificate, a file store of
    // the test's own), with a short pause after refused logins.
    ServerOptions DefaultOptions() const;
    void StartServer(const ServerOptions& options);
    void StartServer() { StartServer(DefaultOptions()); }

    // A client connected to the test's server, TLS verified against the fixture's CA, logged in as
    // the test's operator; fails the test when any step fails.
    std::unique_ptr<WireClient> LoggedInClient();

    // True when a line of the server's log holds `part`.
    bool Logged(const std::string& part) const;

    DevServerInfo m_info;
    std::unique_ptr<DevServerDatabase> m_database;
    TemporaryDirectory m_folder;
    std::unique_ptr<DevServer> m_server;
    std::string m_login;
    std::string m_password;

private:
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_logLines;
};

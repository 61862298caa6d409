/*
 * Gives each test a database connection and a freshly named operator, starts the in-process server
 * on demand and hands out logged-in clients. The server's log lines are collected under a mutex.
 * TearDown destroys the server before deleting the operator, and prints the last log lines only
 * when the test failed.
 */
#include "tests/devserver/StandInTest.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iostream>

void StandInTest::SetUp() {
    m_info = DevServerInfo::FromEnvironment();
    m_database = std::make_unique<DevServerDatabase>(m_info);
    m_login = DevServerDatabase::UniqueName("op");
    m_password = "pw of " + m_login;
    m_database->CreateOperator(m_login, m_password);
}

void StandInTest::TearDown() {
    // The server is destroyed first, so its connections end before the operator they logged in as
    // is deleted.
    m_server.reset();
    m_database->DeleteOperator(m_login);
    // What the server saw tells a failure on a busy machine from a fault of its own.
    if (HasFailure()) {
        std::lock_guard lock(m_logMutex);
        // Prints at most 40 lines: with 100 logged lines it prints indices 60 to 99, and with
        // fewer than 40 it prints them all.
        const std::size_t shown = std::min<std::size_t>(m_logLines.size(), 40);
        std::cerr << "the server's last " << shown << " log lines:\n";
        for (std::size_t i = m_logLines.size() - shown; i < m_logLines.size(); ++i)
            std::cerr << "  " << m_logLines[i] << "\n";
    }
}

ServerOptions StandInTest::DefaultOptions() const {
    ServerOptions options;
    options.listenAddress = "127.0.0.1";
    // Port 0 lets the system choose a free port, which is read back through Port().
    options.port = 0;
    options.mysqlSocket = m_info.mysqlSocket;
    options.database = m_info.database;
    options.mysqlUser = m_info.mysqlUser;
    // Takes the first whitespace-delimited word of the file; a missing file leaves the password
    // empty.
    std::ifstream(m_info.mysqlPasswordFile) >> options.mysqlPassword;
    options.certificateFile = m_info.cert;
    options.keyFile = m_info.key;
    options.filesRoot = m_folder.FilePath("files");
    options.loginFailureDelayMs = 50;
    return options;
}

void StandInTest::StartServer(const ServerOptions& options) {
    m_server = std::make_unique<DevServer>(options, [this](const std::string& line) {
        std::lock_guard lock(m_logMutex);
        m_logLines.push_back(line);
    });
    std::string error;
    ASSERT_TRUE(m_server->Start(error)) << error;
}

std::unique_ptr<WireClient> StandInTest::LoggedInClient() {
    auto client = std::make_unique<WireClient>();
    EXPECT_TRUE(client->Open("127.0.0.1", m_server->Port(), m_info.ca, m_login, m_password));
    return client;
}

bool StandInTest::Logged(const std::string& part) const {
    std::lock_guard lock(m_logMutex);
    for (const auto& line : m_logLines)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

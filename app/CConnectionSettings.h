#pragma once

#include <cstdint>
#include <string>

// The connection settings of one login pass, as the main window keeps them: the login dialog fills
// itself from them and writes them back, and the login sequence hands them to both server
// connections. The main settings key keeps the last ones used between runs (never the operator's
// login name or password).
class CConnectionSettings {
public:
    static constexpr const char* kDefaultHost = "localhost";
    static constexpr std::uint16_t kDefaultPort = 5100;
    static constexpr std::uint16_t kDefaultProxyPort = 80;

    std::string host = kDefaultHost;
    std::uint16_t port = kDefaultPort;
    bool useProxy = false;
    std::string proxyHost;
    std::uint16_t proxyPort = kDefaultProxyPort;
    // As typed; after a successful login the operator's name as stored on the server.
    std::string login;
    std::string password;
    std::string proxyUser;
    std::string proxyPassword;
    // Set from the command line: the first login dialog submits itself once.
    bool autoConnect = false;
    // The stored session chosen in the login dialog; empty when the values differ from every one.
    std::string sessionName;

    // The main key's values (defaults for missing ones); login and password start empty.
    void ReadFromMainKey();
    // Host, port, proxy and the proxy's credentials (protected). False when anything could not be
    // written.
    bool WriteToMainKey() const;
};

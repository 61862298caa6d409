#pragma once

#include "common/StoredValues.h"

#include <cstdint>
#include <string>

// The connection settings of one login pass, as the main window keeps them: the login dialog fills
// itself from them and writes them back, and the login sequence hands them to both server
// connections. The main settings key keeps the last ones used between runs (never the operator's
// login name or password).
class CConnectionSettings {
public:
    std::string host{stored::kHost.defaultValue};
    std::uint16_t port = stored::kPort.defaultValue;
    bool useProxy = stored::kUseProxy.defaultValue != 0;
    std::string proxyHost{stored::kProxyHost.defaultValue};
    std::uint16_t proxyPort = stored::kProxyPort.defaultValue;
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

#pragma once

#include "common/StoredValues.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A named set of connection settings with its credentials, kept per user as a subkey of the main
// settings key. Ports are kept as stored (a settings file may hold any number) so that they can be
// shown and compared as they are.
class CStoredSession {
public:
    std::string host{stored::kHost.defaultValue};
    std::uint32_t port = stored::kPort.defaultValue;
    bool useProxy = stored::kUseProxy.defaultValue != 0;
    std::string proxyHost{stored::kProxyHost.defaultValue};
    std::uint32_t proxyPort = stored::kProxyPort.defaultValue;
    std::string login;
    std::string password;
    std::string proxyUser;
    std::string proxyPassword;

    // The stored values, with the defaults for missing ones; unreadable credentials are empty.
    static CStoredSession Read(std::string_view name);
    // Writes every value; false when any could not be written (credentials are never written in clear).
    bool Write(std::string_view name) const;
    // The names of all stored sessions (the subkeys of the main key).
    static std::vector<std::string> Names();
    static bool Delete(std::string_view name);

    // The session's connection values as the main key's last-used ones: host, port, proxy and the
    // proxy's credentials (protected). The login and password stay in the session alone.
    bool WriteToMainKey() const;

    // A CA certificate file trusted for this session alone, besides the system's store (the demo's
    // own certificate authority, say); empty when the session names none.
    static std::string TrustedCaFile(std::string_view name);
    static bool SetTrustedCaFile(std::string_view name, const std::string& path);

    // True when the session's link must be encrypted: it has once completed a TLS handshake, or it
    // names a CA file of its own. A server that offered TLS once and then offers none is someone in
    // between, or a mistake; either way the password must not go in clear. Sessions whose server
    // never offered TLS keep working in plain text.
    static bool RequiresTls(std::string_view name);
    // Stores that the session has completed a TLS handshake; nothing for an unnamed or unknown one.
    static bool RememberTlsSeen(std::string_view name);

private:
    // Host, port, the proxy switch, proxy host and port under the session's key (the main key for
    // an empty name); false when any write failed.
    bool WriteAddressValues(std::string_view sessionName) const;
};

/*
 * Moves connection settings between this object and the main settings key. Reading takes each
 * stored value or its default and keeps ports within 16 bits. Writing copies the values into a
 * CStoredSession, so both classes use one write path for the main key.
 */
#include "app/login/CConnectionSettings.h"

#include "app/login/CStoredSession.h"
#include "app/login/StoredCredentials.h"

namespace {

// A stored port beyond 16 bits is not a port: the default stands.
std::uint16_t ReadPort(const StoredDword& value) {
    const std::uint32_t port = ReadStoredOrDefault(value);
    // Example: a stored 70000 is above 0xFFFF, so the default port is returned, while 8080 passes
    // through unchanged.
    return static_cast<std::uint16_t>(port <= 0xFFFF ? port : value.defaultValue);
}

} // namespace

void CConnectionSettings::ReadFromMainKey() {
    host = ReadStoredOrDefault(stored::kHost);
    port = ReadPort(stored::kPort);
    useProxy = ReadStoredOrDefault(stored::kUseProxy) != 0;
    proxyHost = ReadStoredOrDefault(stored::kProxyHost);
    proxyPort = ReadPort(stored::kProxyPort);
    proxyUser = ReadProtectedSetting(stored::kProxyUser);
    proxyPassword = ReadProtectedSetting(stored::kProxyPass);
    // The main key never holds the operator's login or password, so both are cleared here;
    // otherwise values typed for an earlier pass would remain.
    login.clear();
    password.clear();
}

bool CConnectionSettings::WriteToMainKey() const {
    CStoredSession values;
    values.host = host;
    values.port = port;
    values.useProxy = useProxy;
    values.proxyHost = proxyHost;
    values.proxyPort = proxyPort;
    values.proxyUser = proxyUser;
    values.proxyPassword = proxyPassword;
    return values.WriteToMainKey();
}

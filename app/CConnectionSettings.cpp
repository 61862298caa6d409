/*
 * Loads the connection settings from the main key under HKEY_CURRENT_USER and writes them back.
 * Each value starts from its default or empty before its read. The proxy's user and password go
 * through the protected setting reader. The operator's login and password are always emptied on
 * reading. Writing hands only the host, port and proxy fields to CStoredSession, which does the
 * actual writing.
 */
#include "app/CConnectionSettings.h"

#include "app/CStoredSession.h"
#include "app/StoredCredentials.h"
#include "common/Registry.h"

namespace {

// A stored port beyond 16 bits is not a port: the default stands.
std::uint16_t ReadPort(std::string_view name, std::uint16_t fallback) {
    std::uint32_t value = fallback;
    // A failed read also gives the fallback, because value starts as the fallback. A stored 70000
    // is over 0xFFFF and also gives the fallback.
    if (RegistryReadDword(HKEY_CURRENT_USER, kKorvantaRegistryKey, name, value) && value <= 0xFFFF)
        return static_cast<std::uint16_t>(value);
    return fallback;
}

} // namespace

void CConnectionSettings::ReadFromMainKey() {
    host = kDefaultHost;
    RegistryReadString(HKEY_CURRENT_USER, kKorvantaRegistryKey, "Host", host);
    port = ReadPort("Port", kDefaultPort);
    std::uint32_t flag = 0;
    // The proxy is on only when the value could be read and is nonzero; a missing value means no
    // proxy.
    useProxy = RegistryReadDword(HKEY_CURRENT_USER, kKorvantaRegistryKey, "UseProxy", flag) && flag != 0;
    proxyHost.clear();
    RegistryReadString(HKEY_CURRENT_USER, kKorvantaRegistryKey, "ProxyHost", proxyHost);
    proxyPort = ReadPort("ProxyPort", kDefaultProxyPort);
    proxyUser = ReadProtectedSetting(kKorvantaRegistryKey, "ProxyUser");
    proxyPassword = ReadProtectedSetting(kKorvantaRegistryKey, "ProxyPass");
    login.clear();
    password.clear();
}

bool CConnectionSettings::WriteToMainKey() const {
    // The login, the password and the session name are not copied, so they never reach the main
    // key.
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

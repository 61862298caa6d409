/*
 * Loads and saves a named connection's settings in HKEY_CURRENT_USER under that session's key
 * path. The address and proxy values are plain registry values, and the four credentials go
 * through the stored-credential helpers. It also lists and deletes sessions and keeps two TLS
 * markers per session: a trusted CA file path and a flag. Read tolerates missing values, so each
 * field keeps its constructed value when its read fails.
 */
#include "app/CStoredSession.h"

#include "app/StoredCredentials.h"
#include "common/Registry.h"
#include "platform/core/RegistryStore.h"

#include <algorithm>

namespace {

constexpr std::string_view kTrustedCaFileValue = "TrustedCaFile";
constexpr std::string_view kRequiresTlsValue = "RequiresTls";

} // namespace

CStoredSession CStoredSession::Read(std::string_view name) {
    const std::string key = SessionKeyPath(name);
    CStoredSession session;
    RegistryReadString(HKEY_CURRENT_USER, key, "Host", session.host);
    RegistryReadDword(HKEY_CURRENT_USER, key, "Port", session.port);
    std::uint32_t flag = 0;
    // The proxy is on only when the value exists and is nonzero, so a missing value reads as off.
    session.useProxy = RegistryReadDword(HKEY_CURRENT_USER, key, "UseProxy", flag) && flag != 0;
    RegistryReadString(HKEY_CURRENT_USER, key, "ProxyHost", session.proxyHost);
    RegistryReadDword(HKEY_CURRENT_USER, key, "ProxyPort", session.proxyPort);
    // Write stores each credential under the second of these two names only.
    session.login = ReadStoredCredential(name, "User", "Login");
    session.password = ReadStoredCredential(name, "Pass", "Passw");
    session.proxyUser = ReadStoredCredential(name, "ProxyUser", "ProxyLogin");
    session.proxyPassword = ReadStoredCredential(name, "ProxyPass", "ProxyPassw");
    return session;
}

bool CStoredSession::Write(std::string_view name) const {
    const std::string key = SessionKeyPath(name);
    // The `&=` chain runs every write even after one fails, so the result is true only if all of
    // them succeeded.
    bool written = WriteStoredCredential(name, "Login", login);
    written &= WriteStoredCredential(name, "Passw", password);
    written &= WriteAddressValues(key);
    written &= WriteStoredCredential(name, "ProxyLogin", proxyUser);
    written &= WriteStoredCredential(name, "ProxyPassw", proxyPassword);
    return written;
}

bool CStoredSession::WriteAddressValues(std::string_view key) const {
    bool written = RegistryWriteString(HKEY_CURRENT_USER, key, "Host", host);
    written &= RegistryWriteDword(HKEY_CURRENT_USER, key, "Port", port);
    written &= RegistryWriteDword(HKEY_CURRENT_USER, key, "UseProxy", useProxy ? 1 : 0);
    written &= RegistryWriteString(HKEY_CURRENT_USER, key, "ProxyHost", proxyHost);
    written &= RegistryWriteDword(HKEY_CURRENT_USER, key, "ProxyPort", proxyPort);
    return written;
}

// Writes the address values straight into the main key rather than a session key. Only the proxy
// credentials go with them, as protected settings, and the login and password are not written
// here.
bool CStoredSession::WriteToMainKey() const {
    bool written = WriteAddressValues(kKorvantaRegistryKey);
    written &= WriteProtectedSetting(kKorvantaRegistryKey, "ProxyUser", proxyUser);
    written &= WriteProtectedSetting(kKorvantaRegistryKey, "ProxyPass", proxyPassword);
    return written;
}

// Returns the subkey names found directly under the main key.
std::vector<std::string> CStoredSession::Names() {
    return RegistryEnumSubKeys(HKEY_CURRENT_USER, kKorvantaRegistryKey);
}

bool CStoredSession::Delete(std::string_view name) {
    return RegistryDeleteKey(HKEY_CURRENT_USER, SessionKeyPath(name));
}

std::string CStoredSession::TrustedCaFile(std::string_view name) {
    std::string path;
    // An empty name returns an empty path without reading the registry.
    if (name.empty())
        return path;
    RegistryReadString(HKEY_CURRENT_USER, SessionKeyPath(name), kTrustedCaFileValue, path);
    return path;
}

bool CStoredSession::SetTrustedCaFile(std::string_view name, const std::string& path) {
    return !name.empty() &&
           RegistryWriteString(HKEY_CURRENT_USER, SessionKeyPath(name), kTrustedCaFileValue, path);
}

// Returns true when the stored flag is nonzero or a trusted CA file is set. For example, no flag
// but a CA path of "ca.pem" gives true.
bool CStoredSession::RequiresTls(std::string_view name) {
    if (name.empty())
        return false;
    std::uint32_t seen = 0;
    return (RegistryReadDword(HKEY_CURRENT_USER, SessionKeyPath(name), kRequiresTlsValue, seen) &&
            seen != 0) ||
           !TrustedCaFile(name).empty();
}

// Writes the flag only for a name that matches one of Names() by RegistryNamesEqual, so an unknown
// or empty name returns false and writes nothing.
bool CStoredSession::RememberTlsSeen(std::string_view name) {
    const std::vector<std::string> names = Names();
    const bool known = std::any_of(names.begin(), names.end(), [&](const std::string& stored) {
        return plat::RegistryNamesEqual(stored, name);
    });
    return !name.empty() && known &&
           RegistryWriteDword(HKEY_CURRENT_USER, SessionKeyPath(name), kRequiresTlsValue, 1);
}

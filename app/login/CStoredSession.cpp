/*
 * Reads and writes named sessions and the main key's last-used values through the stored-value and
 * credential helpers, and keeps each session's TLS state. Reads fall back to defaults one value at
 * a time. Writes attempt every value and combine the results with &=, so one failure neither stops
 * the rest nor gets lost. The CA file and TLS values apply only to named sessions: an empty name
 * reads as none and is never written.
 */
#include "app/login/CStoredSession.h"

#include "app/login/StoredCredentials.h"
#include "common/Registry.h"
#include "common/StoredValues.h"
#include "platform/core/RegistryStore.h"

#include <algorithm>

CStoredSession CStoredSession::Read(std::string_view name) {
    CStoredSession session;
    session.host = ReadStoredOrDefault(stored::kHost, name);
    session.port = ReadStoredOrDefault(stored::kPort, name);
    session.useProxy = ReadStoredOrDefault(stored::kUseProxy, name) != 0;
    session.proxyHost = ReadStoredOrDefault(stored::kProxyHost, name);
    session.proxyPort = ReadStoredOrDefault(stored::kProxyPort, name);
    session.login = ReadStoredCredential(name, stored::kLogin);
    session.password = ReadStoredCredential(name, stored::kPassword);
    session.proxyUser = ReadStoredCredential(name, stored::kProxyLogin);
    session.proxyPassword = ReadStoredCredential(name, stored::kProxyPassword);
    return session;
}

bool CStoredSession::Write(std::string_view name) const {
    // &= is used rather than &&, so every credential and address value is still attempted after an
    // earlier write fails.
    bool written = WriteStoredCredential(name, stored::kLogin, login);
    written &= WriteStoredCredential(name, stored::kPassword, password);
    written &= WriteAddressValues(name);
    written &= WriteStoredCredential(name, stored::kProxyLogin, proxyUser);
    written &= WriteStoredCredential(name, stored::kProxyPassword, proxyPassword);
    return written;
}

bool CStoredSession::WriteAddressValues(std::string_view sessionName) const {
    bool written = WriteStored(stored::kHost, host, sessionName);
    written &= WriteStored(stored::kPort, port, sessionName);
    written &= WriteStored(stored::kUseProxy, useProxy ? 1 : 0, sessionName);
    written &= WriteStored(stored::kProxyHost, proxyHost, sessionName);
    written &= WriteStored(stored::kProxyPort, proxyPort, sessionName);
    return written;
}

bool CStoredSession::WriteToMainKey() const {
    // An empty session name sends the address values to the main key. The proxy credentials go to
    // protected settings, and login and password are not written there.
    bool written = WriteAddressValues({});
    written &= WriteProtectedSetting(stored::kProxyUser, proxyUser);
    written &= WriteProtectedSetting(stored::kProxyPass, proxyPassword);
    return written;
}

std::vector<std::string> CStoredSession::Names() {
    return RegistryEnumSubKeys(HKEY_CURRENT_USER, kKorvantaRegistryKey);
}

bool CStoredSession::Delete(std::string_view name) {
    return RegistryDeleteKey(HKEY_CURRENT_USER, SessionKeyPath(name));
}

std::string CStoredSession::TrustedCaFile(std::string_view name) {
    if (name.empty())
        return {};
    return ReadStoredOrDefault(stored::kTrustedCaFile, name);
}

bool CStoredSession::SetTrustedCaFile(std::string_view name, const std::string& path) {
    return !name.empty() && WriteStored(stored::kTrustedCaFile, path, name);
}

bool CStoredSession::RequiresTls(std::string_view name) {
    if (name.empty())
        return false;
    // A named CA file alone makes TLS required, even if no handshake was ever recorded for the
    // session.
    return ReadStoredOrDefault(stored::kRequiresTls, name) != 0 || !TrustedCaFile(name).empty();
}

bool CStoredSession::RememberTlsSeen(std::string_view name) {
    // Only a session that already exists as a subkey is marked, so a typed but unsaved name
    // creates no key. Names are compared with RegistryNamesEqual rather than byte for byte.
    const std::vector<std::string> names = Names();
    const bool known = std::any_of(names.begin(), names.end(), [&](const std::string& stored) {
        return plat::RegistryNamesEqual(stored, name);
    });
    return !name.empty() && known && WriteStored(stored::kRequiresTls, 1, name);
}

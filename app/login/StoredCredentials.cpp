/*
 * Keeps credentials under the current user's registry key, encrypted with the platform's per-user
 * data protection. Reads try the stored forms in a fixed order and return an empty text when
 * nothing usable is found. Every write goes through WriteProtected, which stores nothing when
 * encryption fails. Session credentials found in clear are moved to the protected value when they
 * are read.
 */
#include "app/login/StoredCredentials.h"

#include "common/Base64.h"
#include "common/Registry.h"
#include "platform/core/Cp1250.h"
#include "platform/core/DataProtection.h"

std::optional<std::vector<std::uint8_t>> ProtectCredential(const std::string& text) {
    // The key path follows the user's configuration folder at the time of the call.
    return plat::DataProtection().ProtectText(text);
}

std::optional<std::string> UnprotectCredential(const std::vector<std::uint8_t>& bytes) {
    return plat::DataProtection().UnprotectText(bytes);
}

namespace {

bool WriteProtected(const std::string& key, std::string_view name, const std::string& text) {
    const auto protectedBytes = ProtectCredential(text);
    // The && short-circuits, so a failed encryption writes nothing and no clear copy is stored.
    return protectedBytes && RegistryWriteBinary(HKEY_CURRENT_USER, key, name, *protectedBytes);
}

} // namespace

std::string ReadStoredCredential(std::string_view sessionName, const StoredCredential& credential) {
    const std::string key = StoredKeyPath(credential.key, sessionName);
    std::string text;
    // The clear legacy value is checked before the protected one, so a session that has not been
    // moved yet still returns its text even when a protected copy also exists.
    if (RegistryReadString(HKEY_CURRENT_USER, key, credential.legacyName, text)) {
        // Only once the protected copy is stored may the clear one go.
        if (WriteProtected(key, credential.name, text))
            RegistryDeleteValue(HKEY_CURRENT_USER, key, credential.legacyName);
        return text;
    }
    std::vector<std::uint8_t> bytes;
    if (RegistryReadBinary(HKEY_CURRENT_USER, key, credential.name, bytes))
        return UnprotectCredential(bytes).value_or(std::string());
    return {};
}

bool WriteStoredCredential(std::string_view sessionName, const StoredCredential& credential,
                           const std::string& text) {
    return WriteProtected(StoredKeyPath(credential.key, sessionName), credential.name, text);
}

bool IsLegacyBase64Text(std::string_view text) {
    if (text.size() % 4 != 0)
        return false;
    std::size_t padding = 0;
    // Up to two trailing equals signs count as padding and are left out of the character check:
    // "QUI=" passes, while "abc" already fails on its length.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i]))
            return false;
    }
    return true;
}

std::string ReadProtectedSetting(const StoredCredential& credential) {
    const std::string key = StoredKeyPath(credential.key, {});
    std::vector<std::uint8_t> bytes;
    // Unlike a session credential, the protected form is read first here, and a legacy string is
    // never rewritten or removed.
    if (RegistryReadBinary(HKEY_CURRENT_USER, key, credential.name, bytes))
        return UnprotectCredential(bytes).value_or(std::string());
    std::string text;
    if (!RegistryReadString(HKEY_CURRENT_USER, key, credential.legacyName, text))
        return {};
    // Earlier versions wrote the text's single-byte form encoded.
    return IsLegacyBase64Text(text) ? plat::Cp1250ToUtf8(Base64DecodeToString(text)) : text;
}

bool WriteProtectedSetting(const StoredCredential& credential, const std::string& text) {
    return WriteProtected(StoredKeyPath(credential.key, {}), credential.name, text);
}

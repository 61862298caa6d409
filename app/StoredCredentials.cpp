/*
 * Keeps credentials and other settings in the current user's registry, encrypted through the
 * platform's data protection and written as binary values. Reads still accept the older clear
 * forms, and a credential found in clear form is replaced by a protected copy.
 */
#include "app/StoredCredentials.h"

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

// An empty session name gives the base key itself; any other name becomes a subkey under it.
std::string SessionKeyPath(std::string_view sessionName) {
    std::string key(kKorvantaRegistryKey);
    if (!sessionName.empty()) {
        key += '\\';
        key += sessionName;
    }
    return key;
}

// A clear value under legacyName wins and is returned as read. Otherwise the protected value under
// name is decrypted, and a missing value or a failed decryption gives an empty string.
std::string ReadStoredCredential(std::string_view sessionName, std::string_view legacyName,
                                 std::string_view name) {
    const std::string key = SessionKeyPath(sessionName);
    std::string text;
    if (RegistryReadString(HKEY_CURRENT_USER, key, legacyName, text)) {
        // Only once the protected copy is stored may the clear one go.
        if (WriteStoredCredential(sessionName, name, text))
            RegistryDeleteValue(HKEY_CURRENT_USER, key, legacyName);
        return text;
    }
    std::vector<std::uint8_t> bytes;
    if (RegistryReadBinary(HKEY_CURRENT_USER, key, name, bytes))
        return UnprotectCredential(bytes).value_or(std::string());
    return {};
}

bool WriteStoredCredential(std::string_view sessionName, std::string_view name, const std::string& text) {
    return WriteProtectedSetting(SessionKeyPath(sessionName), name, text);
}

// True when the length is a multiple of 4 and every character before at most two trailing '=' is a
// Base64 character; for example "QQ==" checks only "QQ". Empty text passes.
bool IsLegacyBase64Text(std::string_view text) {
    if (text.size() % 4 != 0)
        return false;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i]))
            return false;
    }
    return true;
}

// The binary, protected form is tried first; a string value is the older form and is returned as
// it is unless it passes the Base64 test.
std::string ReadProtectedSetting(std::string_view key, std::string_view name) {
    std::vector<std::uint8_t> bytes;
    if (RegistryReadBinary(HKEY_CURRENT_USER, key, name, bytes))
        return UnprotectCredential(bytes).value_or(std::string());
    std::string text;
    if (!RegistryReadString(HKEY_CURRENT_USER, key, name, text))
        return {};
    // Earlier versions wrote the text's single-byte form encoded.
    return IsLegacyBase64Text(text) ? plat::Cp1250ToUtf8(Base64DecodeToString(text)) : text;
}

// False when protection or the registry write fails; when protection fails nothing is written.
bool WriteProtectedSetting(std::string_view key, std::string_view name, const std::string& text) {
    const auto protectedBytes = ProtectCredential(text);
    return protectedBytes && RegistryWriteBinary(HKEY_CURRENT_USER, key, name, *protectedBytes);
}

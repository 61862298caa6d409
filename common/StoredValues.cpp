/*
 * Maps each table entry to a key under HKEY_CURRENT_USER and reads or writes it through the
 * registry helpers. StoredKeyPath picks either the main key or a session's subkey, and every read,
 * default and write function goes through it, so a value is read from the same key it is written
 * to.
 */
#include "common/StoredValues.h"

#include "common/Registry.h"

std::string SessionKeyPath(std::string_view sessionName) {
    std::string key(kKorvantaRegistryKey);
    if (!sessionName.empty()) {
        key += '\\';
        key += sessionName;
    }
    return key;
}

std::string StoredKeyPath(StoredKey key, std::string_view sessionName) {
    // A kMain value ignores the session name and always uses the main key. Every other kind uses
    // the subkey of a non-empty name: "Host" for session "Gate" is looked up at the main key path
    // plus "\Gate", and at the main key itself when the name is empty.
    return SessionKeyPath(key == StoredKey::kMain ? std::string_view() : sessionName);
}

std::optional<std::string> ReadStored(const StoredString& value, std::string_view sessionName) {
    std::string text;
    if (!RegistryReadString(HKEY_CURRENT_USER, StoredKeyPath(value.key, sessionName), value.name, text))
        return std::nullopt;
    return text;
}

std::optional<std::uint32_t> ReadStored(const StoredDword& value, std::string_view sessionName) {
    std::uint32_t number = 0;
    if (!RegistryReadDword(HKEY_CURRENT_USER, StoredKeyPath(value.key, sessionName), value.name, number))
        return std::nullopt;
    return number;
}

std::string ReadStoredOrDefault(const StoredString& value, std::string_view sessionName) {
    return ReadStored(value, sessionName).value_or(std::string(value.defaultValue));
}

std::uint32_t ReadStoredOrDefault(const StoredDword& value, std::string_view sessionName) {
    return ReadStored(value, sessionName).value_or(value.defaultValue);
}

bool WriteStored(const StoredString& value, std::string_view text, std::string_view sessionName) {
    return RegistryWriteString(HKEY_CURRENT_USER, StoredKeyPath(value.key, sessionName), value.name, text);
}

bool WriteStored(const StoredDword& value, std::uint32_t number, std::string_view sessionName) {
    return RegistryWriteDword(HKEY_CURRENT_USER, StoredKeyPath(value.key, sessionName), value.name, number);
}

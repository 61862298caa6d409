#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class RegistryType { String, Dword, Binary };

struct RegistryValue {
    RegistryType type = RegistryType::String;
    std::string text;                // String
    std::uint32_t dword = 0;         // Dword
    std::vector<std::uint8_t> bytes; // Binary

    static RegistryValue String(std::string value);
    static RegistryValue Dword(std::uint32_t value);
    static RegistryValue Binary(std::vector<std::uint8_t> value);
    bool operator==(const RegistryValue&) const = default;
};

// The per-user settings store that stands in for the Windows registry: typed values (string, DWORD,
// binary) under keys whose path parts are separated by '\'. Key and value names are compared without
// regard to letter case and keep the case they were created with. Everything lives in one file
// (mode 0600); key names are never turned into file-system paths. Each change is a read-modify-write
// under a lock file and replaces the file atomically, so two processes of the same user can share it.
class RegistryStore {
public:
    explicit RegistryStore(std::string filePath);

    // The store of the current user: $XDG_CONFIG_HOME/Korvanta/registry.reg. Empty path when the
    // configuration folder cannot be had (every write then fails).
    static std::string UserStorePath();

    const std::string& FilePath() const { return m_filePath; }

    std::optional<RegistryValue> Read(std::string_view key, std::string_view name) const;
    bool KeyExists(std::string_view key) const;
    // Names of the direct subkeys in the order they were created; empty when the key is missing.
    std::vector<std::string> EnumSubKeys(std::string_view key) const;

    // Each change creates the key and its parents when needed. False when the file cannot be written.
    bool Write(std::string_view key, std::string_view name, const RegistryValue& value);
    bool CreateKey(std::string_view key);
    bool DeleteValue(std::string_view key, std::string_view name);
    // Fails when the key is missing or still has subkeys.
    bool DeleteKey(std::string_view key);

private:
    std::string m_filePath;
};

// Letter-case-insensitive comparison of names as the registry does it (ASCII, Latin-1 and Latin
// Extended-A letters, which covers every letter of Windows-1250).
bool RegistryNamesEqual(std::string_view a, std::string_view b);

} // namespace plat

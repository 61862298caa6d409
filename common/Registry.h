#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The per-user settings under HKEY_CURRENT_USER\Software\Korvanta (and a stored session's subkey
// below it), kept in the user's settings store. Every call opens the store afresh.
enum class HKEY { CurrentUser };
inline constexpr HKEY HKEY_CURRENT_USER = HKEY::CurrentUser;

inline constexpr std::string_view kKorvantaRegistryKey = "Software\\Korvanta";

// True only for an existing string value of at most 1023 bytes in its Windows-1250 form (a buffer
// of 1024 bytes holds it and its NUL); the out text is left as it was otherwise.
bool RegistryReadString(HKEY root, std::string_view subkey, std::string_view name, std::string& out);
bool RegistryReadDword(HKEY root, std::string_view subkey, std::string_view name, std::uint32_t& out);
bool RegistryReadBinary(HKEY root, std::string_view subkey, std::string_view name,
                        std::vector<std::uint8_t>& out);
// Writes create the key when needed; false when the store cannot be written.
bool RegistryWriteString(HKEY root, std::string_view subkey, std::string_view name, std::string_view text);
bool RegistryWriteDword(HKEY root, std::string_view subkey, std::string_view name, std::uint32_t value);
bool RegistryWriteBinary(HKEY root, std::string_view subkey, std::string_view name,
                         const std::vector<std::uint8_t>& bytes);
bool RegistryDeleteValue(HKEY root, std::string_view subkey, std::string_view name);
// The key must have no subkeys of its own.
bool RegistryDeleteKey(HKEY root, std::string_view subkey);
std::vector<std::string> RegistryEnumSubKeys(HKEY root, std::string_view subkey);

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {

// Protection of small secrets for the current user (stored passwords and logins): AES-256-GCM under
// a random key kept in the user's configuration folder (mode 0600). A blob that does not decrypt
// with this user's key, or has been changed, reads as missing; nothing ever falls back to clear text.
class DataProtection {
public:
    // Key file path; the default is credential.key in the user's configuration folder.
    explicit DataProtection(std::string keyFilePath = DefaultKeyFilePath());

    static std::string DefaultKeyFilePath();

    // Creates the key on first use. Empty when no key can be had: the caller must then not store.
    std::optional<std::vector<std::uint8_t>> Protect(std::span<const std::uint8_t> clear) const;
    std::optional<std::vector<std::uint8_t>> Unprotect(std::span<const std::uint8_t> blob) const;

    std::optional<std::vector<std::uint8_t>> ProtectText(const std::string& clear) const;
    std::optional<std::string> UnprotectText(std::span<const std::uint8_t> blob) const;

private:
    std::optional<std::vector<std::uint8_t>> LoadKey(bool createWhenMissing) const;

    std::string m_keyFilePath;
};

} // namespace plat

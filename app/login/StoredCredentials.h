#pragma once

#include "common/StoredValues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Credentials (logins and passwords) kept in the user's settings. They are only ever written
// protected for the current user; forms that earlier versions wrote are still read, and a value that
// cannot be read back counts as missing.

// The text's bytes encrypted for the current user; nothing when no key can be had, in which case the
// caller must not store the credential at all.
std::optional<std::vector<std::uint8_t>> ProtectCredential(const std::string& text);
// Nothing when the bytes were not protected for this user or were changed.
std::optional<std::string> UnprotectCredential(const std::vector<std::uint8_t>& bytes);

// A stored session's credential (a StoredKey::kSession entry of the table). Oldest versions kept it
// in clear under its legacy name: such a value is returned, stored again protected and removed. The
// value itself is read when it is protected for this user. Any other value there (the scrambled form
// of older versions, which this program cannot read) or none gives an empty text; an unreadable
// value is left in place.
std::string ReadStoredCredential(std::string_view sessionName, const StoredCredential& credential);
// False when the credential could not be protected or written; nothing is stored in clear then.
bool WriteStoredCredential(std::string_view sessionName, const StoredCredential& credential,
                           const std::string& text);

// A credential of the main key (`ProxyUser`, `ProxyPass`): protected; from earlier versions a string
// that is Base64 text (Base64 characters only, length a multiple of four) is decoded, any other string
// is taken as it is. Empty when missing or undecryptable.
std::string ReadProtectedSetting(const StoredCredential& credential);
bool WriteProtectedSetting(const StoredCredential& credential, const std::string& text);

// Whether earlier versions' string is Base64 text in the sense above.
bool IsLegacyBase64Text(std::string_view text);

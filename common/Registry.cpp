/*
 * Implements the settings calls over one per-user store. Every function builds a fresh store at
 * the fixed user path, reads, writes or deletes one value or key, and reports the outcome as a
 * bool. Reads check the stored type and assign the out argument only when the value exists and has
 * the expected type; a string must also pass the length check.
 */
#include "common/Registry.h"

#include "platform/core/Cp1250.h"
#include "platform/core/RegistryStore.h"

namespace {

// The read buffer holds the text and its closing NUL.
constexpr std::size_t kStringBufferBytes = 1024;

// The root is ignored; the HKEY enum has only the current-user root, so every call lands in the
// same store.
plat::RegistryStore UserStore(HKEY /*root*/) {
    return plat::RegistryStore(plat::RegistryStore::UserStorePath());
}

} // namespace

bool RegistryReadString(HKEY root, std::string_view subkey, std::string_view name, std::string& out) {
    const auto value = UserStore(root).Read(subkey, name);
    // The limit is checked on the converted length, so the stored text's own byte count may differ
    // from what is measured.
    if (!value || value->type != plat::RegistryType::String ||
        plat::Cp1250Length(value->text) >= kStringBufferBytes)
        return false;
    out = value->text;
    return true;
}

bool RegistryReadDword(HKEY root, std::string_view subkey, std::string_view name, std::uint32_t& out) {
    const auto value = UserStore(root).Read(subkey, name);
    if (!value || value->type != plat::RegistryType::Dword)
        return false;
    // A string or binary value under this name yields false rather than a converted number.
    out = value->dword;
    return true;
}

bool RegistryReadBinary(HKEY root, std::string_view subkey, std::string_view name,
                        std::vector<std::uint8_t>& out) {
    const auto value = UserStore(root).Read(subkey, name);
    if (!value || value->type != plat::RegistryType::Binary)
        return false;
    // Binary values have no length limit, unlike strings.
    out = value->bytes;
    return true;
}

bool RegistryWriteString(HKEY root, std::string_view subkey, std::string_view name, std::string_view text) {
    // The text is copied into an owned string because the stored value keeps it beyond this call.
    return UserStore(root).Write(subkey, name, plat::RegistryValue::String(std::string(text)));
}

bool RegistryWriteDword(HKEY root, std::string_view subkey, std::string_view name, std::uint32_t value) {
    return UserStore(root).Write(subkey, name, plat::RegistryValue::Dword(value));
}

bool RegistryWriteBinary(HKEY root, std::string_view subkey, std::string_view name,
                         const std::vector<std::uint8_t>& bytes) {
    return UserStore(root).Write(subkey, name, plat::RegistryValue::Binary(bytes));
}

bool RegistryDeleteValue(HKEY root, std::string_view subkey, std::string_view name) {
    return UserStore(root).DeleteValue(subkey, name);
}

bool RegistryDeleteKey(HKEY root, std::string_view subkey) {
    // Whether a key with subkeys is refused is decided by the store.
    return UserStore(root).DeleteKey(subkey);
}

std::vector<std::string> RegistryEnumSubKeys(HKEY root, std::string_view subkey) {
    return UserStore(root).EnumSubKeys(subkey);
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Every value the program keeps in the user's settings (HKEY_CURRENT_USER\Software\Korvanta and the
// stored sessions' subkeys below it): its name, type, default and key, in one table, so that no
// setting is a loose name in the code. Other installations read the same store: a name, a type or
// the form of a value written never changes.

// Where a value lives. A session name picks the key: its subkey, or the main key for an empty name.
enum class StoredKey {
    // The main key whatever the session.
    kMain,
    // The main key (the values used last) and each stored session's subkey.
    kMainAndSession,
    // A stored session's subkey.
    kSession,
    // The chosen session's subkey, the main key when no session is chosen.
    kChosenSession,
};

// A string value (REG_SZ).
struct StoredString {
    std::string_view name;
    StoredKey key;
    std::string_view defaultValue;
};

// A number value (REG_DWORD).
struct StoredDword {
    std::string_view name;
    StoredKey key;
    std::uint32_t defaultValue;
};

// A login or password: a binary value (REG_BINARY) protected for the current user, empty when missing
// (app/StoredCredentials reads and writes it). Earlier versions kept it as a string under
// legacyName: a session's credential in clear under a name of its own, the main key's proxy
// credentials under their own name as Base64 or clear text.
struct StoredCredential {
    std::string_view name;
    StoredKey key;
    std::string_view legacyName;
};

namespace stored {

// The session chosen at the last Connect, Save or Load; empty when the values used matched none.
inline constexpr StoredString kTemplate{"Template", StoredKey::kMain, ""};

// The connection.
inline constexpr StoredString kHost{"Host", StoredKey::kMainAndSession, "localhost"};
inline constexpr StoredDword kPort{"Port", StoredKey::kMainAndSession, 5100};
// 1 through the HTTP proxy, 0 directly.
inline constexpr StoredDword kUseProxy{"UseProxy", StoredKey::kMainAndSession, 0};
inline constexpr StoredString kProxyHost{"ProxyHost", StoredKey::kMainAndSession, ""};
inline constexpr StoredDword kProxyPort{"ProxyPort", StoredKey::kMainAndSession, 80};
inline constexpr StoredCredential kProxyUser{"ProxyUser", StoredKey::kMain, "ProxyUser"};
inline constexpr StoredCredential kProxyPass{"ProxyPass", StoredKey::kMain, "ProxyPass"};

// A stored session's own credentials.
inline constexpr StoredCredential kLogin{"Login", StoredKey::kSession, "User"};
inline constexpr StoredCredential kPassword{"Passw", StoredKey::kSession, "Pass"};
inline constexpr StoredCredential kProxyLogin{"ProxyLogin", StoredKey::kSession, "ProxyUser"};
inline constexpr StoredCredential kProxyPassword{"ProxyPassw", StoredKey::kSession, "ProxyPass"};
// A CA certificate file trusted for the session alone, besides the system's store.
inline constexpr StoredString kTrustedCaFile{"TrustedCaFile", StoredKey::kSession, ""};
// 1 once the session completed a TLS handshake: from then on its server must offer TLS.
inline constexpr StoredDword kRequiresTls{"RequiresTls", StoredKey::kSession, 0};

// The server's web reports: scheme and port. A missing one is written with its default.
inline constexpr StoredString kHttpPrefix{"httpPrefix", StoredKey::kChosenSession, "http"};
inline constexpr StoredDword kHttpPort{"httpPort", StoredKey::kChosenSession, 80};

// Scale of the printed barcodes: a decimal fraction, 0.1 to 1.0, written back as "%1.3f" at every
// start.
inline constexpr StoredString kBarcodeScaling{"BarcodeScaling", StoredKey::kMain, "1.000"};

// The main window's placement in screen pixels. Missing values give a 640 x 480 window centred on
// the primary screen, maximised: the corner has no fixed default. The corner is a signed number.
inline constexpr StoredDword kWindowX{"wndX", StoredKey::kMain, 0};
inline constexpr StoredDword kWindowY{"wndY", StoredKey::kMain, 0};
inline constexpr StoredDword kWindowWidth{"wndCX", StoredKey::kMain, 640};
inline constexpr StoredDword kWindowHeight{"wndCY", StoredKey::kMain, 480};
// 1 maximised, 0 not.
inline constexpr StoredDword kWindowMaximized{"wndMaximized", StoredKey::kMain, 1};

} // namespace stored

// The settings key of a session: the main key for an empty name, else its subkey.
std::string SessionKeyPath(std::string_view sessionName);
// The key that holds the value for the session name (see StoredKey).
std::string StoredKeyPath(StoredKey key, std::string_view sessionName);

// The stored value; nothing when it is missing or of another type.
std::optional<std::string> ReadStored(const StoredString& value, std::string_view sessionName = {});
std::optional<std::uint32_t> ReadStored(const StoredDword& value, std::string_view sessionName = {});
// The stored value, or the table's default.
std::string ReadStoredOrDefault(const StoredString& value, std::string_view sessionName = {});
std::uint32_t ReadStoredOrDefault(const StoredDword& value, std::string_view sessionName = {});
// False when the settings could not be written.
bool WriteStored(const StoredString& value, std::string_view text, std::string_view sessionName = {});
bool WriteStored(const StoredDword& value, std::uint32_t number, std::string_view sessionName = {});

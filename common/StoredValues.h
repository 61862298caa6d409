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

// The bonus sticker sheet: real margins and gaps of the A4 label sheet in millimetres ("%1.3f"),
// the stickers per row and rows ("%d"), and the margins measured on the printed reference grid,
// which give the printer's scale and shift.
inline constexpr StoredString kBonusStickerTopMargin{"BonusStickerTopMargin", StoredKey::kMain, "19.5"};
inline constexpr StoredString kBonusStickerBottomMargin{"BonusStickerBottomMargin", StoredKey::kMain, "19.5"};
inline constexpr StoredString kBonusStickerLeftMargin{"BonusStickerLeftMargin", StoredKey::kMain, "9.85"};
inline constexpr StoredString kBonusStickerRightMargin{"BonusStickerRightMargin", StoredKey::kMain, "9.85"};
inline constexpr StoredString kBonusStickerHorizontalGap{"BonusStickerHorizontalGap", StoredKey::kMain,
                                                         "2.5"};
inline constexpr StoredString kBonusStickerVerticalGap{"BonusStickerVerticalGap", StoredKey::kMain, "0"};
inline constexpr StoredString kBonusStickerCols{"BonusStickerCols", StoredKey::kMain, "4"};
inline constexpr StoredString kBonusStickerRows{"BonusStickerRows", StoredKey::kMain, "12"};
inline constexpr StoredString kBonusStickerReferenceTopMargin{"BonusStickerReferenceTopMargin",
                                                              StoredKey::kMain, "19.5"};
inline constexpr StoredString kBonusStickerReferenceBottomMargin{"BonusStickerReferenceBottomMargin",
                                                                 StoredKey::kMain, "19.5"};
inline constexpr StoredString kBonusStickerReferenceLeftMargin{"BonusStickerReferenceLeftMargin",
                                                               StoredKey::kMain, "9.85"};
inline constexpr StoredString kBonusStickerReferenceRightMargin{"BonusStickerReferenceRightMargin",
                                                                StoredKey::kMain, "9.85"};

// The bonus terminal's window: corner (signed; below -30000 centres it), size (0 keeps the
// window's own) and 1 when maximised.
inline constexpr StoredDword kBonusWindowX{"bonusWndX", StoredKey::kMain, static_cast<std::uint32_t>(-32768)};
inline constexpr StoredDword kBonusWindowY{"bonusWndY", StoredKey::kMain, static_cast<std::uint32_t>(-32768)};
inline constexpr StoredDword kBonusWindowWidth{"bonusWndCX", StoredKey::kMain, 0};
inline constexpr StoredDword kBonusWindowHeight{"bonusWndCY", StoredKey::kMain, 0};
inline constexpr StoredDword kBonusWindowMaximized{"bonusWndMaximized", StoredKey::kMain, 0};
// Not 0: a scan grants the time units the car stayed beyond its paid and free time.
inline constexpr StoredDword kCalculateBonusUnits{"calculateBonusUnits", StoredKey::kMain, 0};
// The units a scan grants otherwise.
inline constexpr StoredDword kBonusUnits{"bonusUnits", StoredKey::kMain, 1};
// Grants a ticket may get from one issuer on one day.
inline constexpr StoredDword kBonusPerDay{"bonusPerDay", StoredKey::kMain, 10};
// The serial device of the terminal's barcode scanner ("/dev/ttyUSB0"); empty: no scanner.
inline constexpr StoredString kBonusBarcodeScannerDevice{"bonusBarcodeScannerDevice", StoredKey::kMain, ""};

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

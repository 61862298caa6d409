#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts and small calculations of the login and the start-up.

// The message for a failed connection, by the connection's status.
std::string ConnectFailureText(int status);
std::string IncompatibleVersionText(std::string_view serverDatabaseVersion);
inline constexpr const char* kCannotLoadRightsText =
    "Cannot load user rights!\n\nPlease use the client software\ndownloaded from the server\nyou try to "
    "connect!";
inline constexpr const char* kLoginNotPermittedText = "Login not permitted!";

// "KorvantaClient - [session - ]person / firm [Server/Database version: s/d]".
std::string MainWindowCaption(std::string_view sessionName, std::string_view personName,
                              std::string_view firmName, std::string_view serverVersion,
                              std::string_view databaseVersion);

// The extra discount percentages of the `guestPreferenceList` setting: 0 first, then every run of
// digits, whatever separates them ("10, 20;50" gives 0, 10, 20, 50). Signs are separators.
std::vector<int> ParseGuestPreferences(std::string_view text);
// The guest payment panel's choices: sorted, each value once, at most 100, as decimal texts.
std::vector<std::string> GuestDiscountChoices(std::vector<int> preferences);

// "[eng] English" for the table lang_eng titled English.
std::string LanguageListEntry(std::string_view tableName, std::string_view title);

// "1.500 seconds", "2 minutes and 3.040 seconds": the start-up's own duration.
std::string ElapsedTimeText(std::uint32_t milliseconds);

// The command line's switches, searched in the arguments (never in the program's path). The bonus
// terminal's switch is a whole argument of its own, "/bonus_terminal" or "/bonus_terminal=<issuer>";
// the others are found anywhere inside any other argument.
struct CommandLineSwitches {
    bool help = false;
    bool autoConnect = false;
    // After the login the program opens the bonus terminal instead of the main window.
    bool bonusTerminal = false;
    // The issuing place the terminal's grants are recorded for.
    std::string bonusIssuer;
};
CommandLineSwitches ScanCommandLine(const std::vector<std::string>& arguments);
inline constexpr const char* kCommandLineHelpText =
    "Command line parameters:\n\n/auto_connect\tTry to connect automatically.\n"
    "/bonus_terminal[=issuer]\tRun the bonus terminal instead of the main window.";

// The stored barcode scale: read as the C library's text-to-double does (nothing readable is 0),
// clamped to 0.1 ... 1.0; missing (null) reads as the stored value's default, 1.0.
float ClampBarcodeScaling(const std::string* storedText);

/*
 * Turns login and start-up data into texts and small parsed values: failure messages, the main
 * window caption, discount choices, language list entries, elapsed time, command-line switches and
 * the barcode scale. Apart from reading the client database version and a stored default, the
 * functions depend only on their arguments, so they can be called in any order.
 * ParseGuestPreferences feeds GuestDiscountChoices, which sorts the parsed list, drops repeats and
 * caps it at 100.
 */
#include "app/login/LoginTexts.h"

#include "app/shell/BuildText.h"
#include "common/StoredValues.h"
#include "net/CServerConnection.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

std::string ConnectFailureText(int status) {
    // Any status not listed here gets the generic message.
    switch (status) {
    case kStatusServerUnreachable:
        return "Korvanta server unreachable!";
    case kStatusProxyUnreachable:
        return "Proxy server unreachable!";
    case kStatusProxyRefused:
        return "No answer from proxy server!";
    case kStatusNotAValidServer:
        return "Not a valid Korvanta server!";
    case kStatusLoginFailed:
        return "Access denied!";
    case kStatusTlsFailed:
        return "TLS connection failed!";
    default:
        return "Cannot connect to Korvanta server!";
    }
}

std::string IncompatibleVersionText(std::string_view serverDatabaseVersion) {
    return "Incompatible database version!\n\nServer's database version: " +
           std::string(serverDatabaseVersion) + "\nClient's database version: " + GetClientDatabaseVersion();
}

std::string MainWindowCaption(std::string_view sessionName, std::string_view personName,
                              std::string_view firmName, std::string_view serverVersion,
                              std::string_view databaseVersion) {
    std::string caption = "KorvantaClient - ";
    // An empty session name drops both the name and its separator.
    if (!sessionName.empty())
        caption += std::string(sessionName) + " - ";
    caption += std::string(personName) + " / " + std::string(firmName) +
               " [Server/Database version: " + std::string(serverVersion) + "/" +
               std::string(databaseVersion) + "]";
    return caption;
}

std::vector<int> ParseGuestPreferences(std::string_view text) {
    std::vector<int> values{0};
    long long number = 0;
    bool inNumber = false;
    // The end of the text closes the last number like any other separator.
    for (std::size_t pos = 0; pos <= text.size(); ++pos) {
        const bool digit = pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
        if (digit) {
            // Each digit run is capped at INT_MAX while it grows, so a run such as 99999999999
            // gives 2147483647 instead of overflowing.
            number = std::min<long long>(number * 10 + (text[pos] - '0'), std::numeric_limits<int>::max());
            inNumber = true;
        } else if (inNumber) {
            values.push_back(static_cast<int>(number));
            number = 0;
            inNumber = false;
        }
    }
    return values;
}

std::vector<std::string> GuestDiscountChoices(std::vector<int> preferences) {
    constexpr int kMaxPercent = 100;
    // Sorting puts duplicates next to each other, so comparing with the previous element drops
    // them, and values over 100 are skipped: {0, 50, 10, 50, 150} gives 0, 10, 50.
    std::sort(preferences.begin(), preferences.end());
    std::vector<std::string> choices;
    for (std::size_t i = 0; i < preferences.size(); ++i) {
        if ((i > 0 && preferences[i] == preferences[i - 1]) || preferences[i] > kMaxPercent)
            continue;
        choices.push_back(std::to_string(preferences[i]));
    }
    return choices;
}

std::string LanguageListEntry(std::string_view tableName, std::string_view title) {
    // Drops the five characters of the lang_ prefix. A name of five characters or fewer gives an
    // empty code, "[] title".
    const std::string_view code = tableName.size() > 5 ? tableName.substr(5) : std::string_view();
    return "[" + std::string(code) + "] " + std::string(title);
}

std::string ElapsedTimeText(std::uint32_t milliseconds) {
    // Each field comes from the total: 123456 ms gives 2 minutes, 123 % 60 = 3 seconds and 456 ms,
    // which makes "2 minutes and 3.456 seconds".
    const unsigned minutes = milliseconds / 60000;
    const unsigned seconds = (milliseconds / 1000) % 60;
    const unsigned millis = milliseconds % 1000;
    char secondsText[32];
    std::snprintf(secondsText, sizeof secondsText, "%u.%03u second%s", seconds, millis,
                  seconds != 0 && millis != 0 ? "s" : "");
    if (minutes == 0)
        return secondsText;
    return std::to_string(minutes) + " minute" + (minutes >= 2 ? "s" : "") + " and " + secondsText;
}

CommandLineSwitches ScanCommandLine(const std::vector<std::string>& arguments) {
    constexpr std::string_view kBonusTerminal = "/bonus_terminal";
    CommandLineSwitches switches;
    for (const std::string& argument : arguments) {
        // The issuer's name is the operator's text: nothing in it counts as another switch.
        if (argument == kBonusTerminal ||
            (argument.starts_with(kBonusTerminal) && argument[kBonusTerminal.size()] == '=')) {
            switches.bonusTerminal = true;
            // Skips the switch and its equals sign. For the bare switch, min() caps the start at
            // the argument's size, so the issuer is empty.
            switches.bonusIssuer = argument.substr(std::min(argument.size(), kBonusTerminal.size() + 1));
            continue;
        }
        for (const char* help : {"-?", "/?", "-help", "/help"}) {
            // The text is matched anywhere in the argument, so "-helpful" also sets help.
            if (argument.find(help) != std::string::npos)
                switches.help = true;
        }
        if (argument.find("/auto_connect") != std::string::npos)
            switches.autoConnect = true;
    }
    return switches;
}

float ClampBarcodeScaling(const std::string* storedText) {
    std::string_view text = storedText != nullptr ? *storedText : stored::kBarcodeScaling.defaultValue;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stripped first
    // to read the way the C library does. A text that starts with a number, such as "0.5x", still
    // reads as 0.5.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    // A failed parse or NaN becomes 0, which the clamp raises to 0.1; infinity clamps to 1.0.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc() || std::isnan(value))
        value = 0.0;
    return std::clamp(static_cast<float>(value), 0.1f, 1.0f);
}

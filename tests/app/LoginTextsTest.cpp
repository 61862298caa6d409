/*
 * Checks the login flow's text and parsing helpers against fixed tables of inputs and exact
 * outputs: guest preference parsing and the discount choices built from it, elapsed-time wording,
 * command-line switch scanning, barcode scaling, connection-failure messages, caption and
 * language-list formatting, and the quoting of outside text inside SQL statements. Every helper is
 * called directly with no server, window or shared state. Each failing expectation streams its
 * input, so the failing table row can be told apart.
 */
#include "app/login/LoginTexts.h"

#include "app/login/LoginStatements.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The cases show that a 0 always comes first, that any non-digit only separates runs (so the sign
// of "-5" is lost), that order and duplicates are kept, that empty text gives just {0}, and that a
// run too large for int is clamped to its maximum instead of wrapping.
TEST(LoginTexts, GuestPreferencesAreEveryRunOfDigitsAfterZero) {
    struct Case {
        const char* text;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"10, 20;50", {0, 10, 20, 50}},
        {"", {0}},
        {"-5", {0, 5}},
        {"5,5,200,10", {0, 5, 5, 200, 10}},
        {"x7y", {0, 7}},
        {"99999999999", {0, std::numeric_limits<int>::max()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseGuestPreferences(c.text), c.values) << c.text;
}

// Parsing "5,5,200,10" gives {0,5,5,200,10}; the repeated 5 collapses, 200 is dropped as over one
// hundred, and the rest sort as numbers, so "10" follows "5". 100 is still kept and 101 is
// dropped.
TEST(LoginTexts, GuestDiscountChoicesAreSortedDistinctAndAtMostOneHundred) {
    EXPECT_EQ(GuestDiscountChoices(ParseGuestPreferences("5,5,200,10")),
              (std::vector<std::string>{"0", "5", "10"}));
    EXPECT_EQ(GuestDiscountChoices(ParseGuestPreferences("100;0;101")),
              (std::vector<std::string>{"0", "100"}));
    EXPECT_EQ(GuestDiscountChoices(ParseGuestPreferences("")), std::vector<std::string>{"0"});
}

// Milliseconds become seconds with exactly three decimals, and whole minutes are split off in
// front: 125040 ms is 2 minutes and 5.040 seconds, and 60000 ms still shows the zero seconds part.
TEST(LoginTexts, ElapsedTime) {
    struct Case {
        std::uint32_t milliseconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.000 second"},
        {500, "0.500 second"},
        {1500, "1.500 seconds"},
        {2000, "2.000 second"},
        {60'000, "1 minute and 0.000 second"},
        {61'001, "1 minute and 1.001 seconds"},
        {125'040, "2 minutes and 5.040 seconds"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElapsedTimeText(c.milliseconds), c.text) << c.milliseconds;
}

// Switches match as substrings anywhere in an argument, so "x/auto_connecty" still turns on
// auto-connect, and a path containing "/help" raises help. Matching is case-sensitive, so "-HELP"
// and "/Auto_Connect" set nothing. Switches found in different arguments combine.
TEST(LoginTexts, CommandLineSwitchesAreFoundInsideArguments) {
    struct Case {
        std::vector<std::string> arguments;
        bool help;
        bool autoConnect;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"/auto_connect"}, false, true},
        {{"x/auto_connecty"}, false, true},
        {{"/help"}, true, false},
        {{"--config=/home/x/helpdesk"}, true, false},
        {{"-?"}, true, false},
        {{"/?", "/auto_connect"}, true, true},
        {{"-HELP", "/Auto_Connect"}, false, false},
    };
    for (const Case& c : cases) {
        const CommandLineSwitches switches = ScanCommandLine(c.arguments);
        EXPECT_EQ(switches.help, c.help) << testing::PrintToString(c.arguments);
        EXPECT_EQ(switches.autoConnect, c.autoConnect) << testing::PrintToString(c.arguments);
    }
}

// The bonus terminal switch must start its argument and either end it or continue with '='.
// Everything after '=' is the issuer, taken verbatim, so "Bolt/help" is an issuer and does not
// raise help. A longer word, a prefix, or different case is not this switch.
TEST(LoginTexts, TheBonusTerminalSwitchIsAWholeArgumentWithItsIssuer) {
    struct Case {
        std::vector<std::string> arguments;
        bool terminal;
        std::string issuer;
        bool help;
    };
    const Case cases[] = {
        {{"/bonus_terminal"}, true, "", false},
        {{"/bonus_terminal=Duna Bolt"}, true, "Duna Bolt", false},
        {{"/bonus_terminal="}, true, "", false},
        {{"/auto_connect", "/bonus_terminal=Bolt/help"}, true, "Bolt/help", false},
        {{"/bonus_terminals"}, false, "", false},
        {{"x/bonus_terminal"}, false, "", false},
        {{"/Bonus_Terminal"}, false, "", false},
    };
    for (const Case& c : cases) {
        const CommandLineSwitches switches = ScanCommandLine(c.arguments);
        EXPECT_EQ(switches.bonusTerminal, c.terminal) << testing::PrintToString(c.arguments);
        EXPECT_EQ(switches.bonusIssuer, c.issuer) << testing::PrintToString(c.arguments);
        EXPECT_EQ(switches.help, c.help) << testing::PrintToString(c.arguments);
    }
}

TEST(LoginTexts, BarcodeScalingIsReadLikeTheCLibraryAndClamped) {
    struct Case {
        const char* stored; // null: missing
        float scaling;
    };
    const Case cases[] = {
        {nullptr, 1.0f}, {"2.5", 1.0f}, {"0.05", 0.1f}, {"0.5", 0.5f}, {" +0.25kg", 0.25f},
        {"abc", 0.1f},   {"", 0.1f},    {"nan", 0.1f},  {"0,7", 0.1f},
    };
    for (const Case& c : cases) {
        // A null pointer, not an empty string, stands for a missing value, because the two give
        // different results: 1.0 for missing and 0.1 for empty.
        const std::string stored = c.stored != nullptr ? c.stored : "";
        EXPECT_FLOAT_EQ(ClampBarcodeScaling(c.stored != nullptr ? &stored : nullptr), c.scaling)
            << (c.stored != nullptr ? c.stored : "missing");
    }
}

// Statuses 2 to 7 each have their own text, and status 1 gives the general cannot-connect text.
TEST(LoginTexts, MessagesByConnectionStatus) {
    const std::pair<int, const char*> cases[] = {
        {2, "Korvanta server unreachable!"},
        {3, "Proxy server unreachable!"},
        {4, "No answer from proxy server!"},
        {5, "Not a valid Korvanta server!"},
        {6, "Access denied!"},
        {7, "TLS connection failed!"},
        {1, "Cannot connect to Korvanta server!"},
    };
    for (const auto& [status, text] : cases)
        EXPECT_EQ(ConnectFailureText(status), text) << status;
}

// The site segment and its " - " separator are left out when the site name is empty. The operator
// and company are joined by " / ", and the server and database versions go in brackets. A language
// entry shows the table name after "lang_" in brackets, ahead of its title.
TEST(LoginTexts, CaptionAndLanguageEntry) {
    EXPECT_EQ(MainWindowCaption("Iroda", "Kovács Anna", "<nem tartozik céghez>", "V5.1.3", "V5.1.3"),
              "KorvantaClient - Iroda - Kovács Anna / <nem tartozik céghez> [Server/Database version: "
              "V5.1.3/V5.1.3]");
    EXPECT_EQ(MainWindowCaption("", "<n/a>", "Alfa Kft.", "<n/a>", "V5.1.3"),
              "KorvantaClient - <n/a> / Alfa Kft. [Server/Database version: <n/a>/V5.1.3]");
    EXPECT_EQ(LanguageListEntry("lang_eng", "English"), "[eng] English");
    EXPECT_EQ(IncompatibleVersionText("<n/a>"), "Incompatible database version!\n\nServer's database "
                                                "version: <n/a>\nClient's database version: V5.1.3");
}

TEST(LoginStatements, OutsideTextIsEscapedOrQuoted) {
    const std::string statement = OperatorStatement("O'Brien \\ admin");
    const std::string literal = "'O\\'Brien \\\\ admin'";
    EXPECT_NE(
        statement.find("WHERE i.ldapUserName = SRVHashPersonalData(" + literal + ") OR i.name = " + literal),
        std::string::npos)
        << statement;
    EXPECT_NE(statement.find("ORDER BY (i.name = " + literal + ") DESC, i.id ASC"), std::string::npos)
        << statement;
    EXPECT_EQ(LoginEventStatement("Kovács 'Anna'"),
              "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '26', 'Kovács \\'Anna\\'')");
    EXPECT_EQ(LanguageTextsStatement("lang_hun"), "SELECT DISTINCT `id`, `title` FROM `lang_hun`");
    EXPECT_EQ(QuotedIdentifier("a`b"), "`a``b`");
    EXPECT_EQ(LanguageTitleStatement("lang_x`y"),
              "SELECT `title` FROM `lang_x``y` WHERE `id`='lang_title' LIMIT 1");
}

} // namespace

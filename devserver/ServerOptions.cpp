/*
 * Turns the server's command line into a ServerOptions and gives the usage text.
 * ParseServerCommandLine walks the arguments once and splits "--name=value" forms. It looks each
 * name up in a table of setters that store and check one value, and stops at the first unknown
 * name, missing value or bad value. Only when every argument has passed does CheckComplete look
 * for the required options and read the database password file. A repeated option overwrites its
 * earlier value, since each setter just assigns.
 */
#include "devserver/ServerOptions.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

// Accepts only text that is wholly a number within [minimum, maximum]. from_chars skips no spaces
// and takes no leading '+', so " 5", "+5" and "5k" fail, as does a value too large for Number. On
// failure `out` keeps its previous value.
template <typename Number>
bool ParseNumber(const std::string& text, Number minimum, Number maximum, Number& out) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < minimum || value > maximum)
        return false;
    out = value;
    return true;
}

// False only when the file cannot be opened. Only the first line is used, and a trailing carriage
// return is dropped so that a file saved with CRLF line ends gives the same password.
bool ReadPasswordFile(const std::string& path, std::string& password) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::getline(file, password);
    // Only one trailing '\r' is removed; other trailing characters stay part of the password.
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return true;
}

using OptionSetter = std::function<bool(ServerOptions&, const std::string&)>;

// Built once on first use as a function-local static and shared by every later parse. Each setter
// returns false to reject its value.
const std::map<std::string, OptionSetter>& ValueOptions() {
    // The text options assign first and then test, so an empty value such as "--files=" is stored
    // and still refused, which ends the parse with "bad value for --files: ".
    static const std::map<std::string, OptionSetter> options = {
        {"--listen", [](ServerOptions& o, const std::string& v) { return !(o.listenAddress = v).empty(); }},
        {"--port", [](ServerOptions& o,
                      const std::string& v) { return ParseNumber<std::uint16_t>(v, 0, 65535, o.port); }},
        {"--port-file", [](ServerOptions& o, const std::string& v) { return !(o.portFile = v).empty(); }},
        {"--mysql-socket",
         [](ServerOptions& o, const std::string& v) { return !(o.mysqlSocket = v).empty(); }},
        {"--database", [](ServerOptions& o, const std::string& v) { return !(o.database = v).empty(); }},
        {"--mysql-user", [](ServerOptions& o, const std::string& v) { return !(o.mysqlUser = v).empty(); }},
        {"--mysql-password-file",
         [](ServerOptions& o, const std::string& v) { return !(o.mysqlPasswordFile = v).empty(); }},
        {"--cert", [](ServerOptions& o, const std::string& v) { return !(o.certificateFile = v).empty(); }},
        {"--key", [](ServerOptions& o, const std::string& v) { return !(o.keyFile = v).empty(); }},
        {"--files", [](ServerOptions& o, const std::string& v) { return !(o.filesRoot = v).empty(); }},
        {"--max-upload-bytes",
         [](ServerOptions& o, const std::string& v) {
             // The upper limit is the largest unsigned 32-bit value, whatever the width of
             // std::size_t.
             return ParseNumber<std::size_t>(v, 1, 0xFFFFFFFFu, o.maxUploadBytes);
         }},
        {"--max-statement-bytes",
         [](ServerOptions& o, const std::string& v) {
             return ParseNumber<std::size_t>(v, 16, std::size_t{1} << 30, o.maxStatementBytes);
         }},
        {"--max-result-bytes",
         [](ServerOptions& o, const std::string& v) {
             // 1 << 30 bytes is 1 GiB, the same ceiling as the statement limit above.
             return ParseNumber<std::uint64_t>(v, 1, std::uint64_t{1} << 30, o.maxResultBytes);
         }},
        {"--max-unfetched-results",
         [](ServerOptions& o, const std::string& v) {
             return ParseNumber(v, 1, 1000, o.maxUnfetchedResults);
         }},
        {"--max-pending-logins",
         [](ServerOptions& o, const std::string& v) { return ParseNumber(v, 0, 10000, o.maxPendingLogins); }},
        {"--pending-login-grace-ms",
         [](ServerOptions& o, const std::string& v) {
             return ParseNumber(v, 0, 3'600'000, o.pendingLoginGraceMs);
         }},
        {"--password-check-sessions",
         [](ServerOptions& o, const std::string& v) {
             return ParseNumber(v, 1, 64, o.passwordCheckSessions);
         }},
        {"--max-database-sessions",
         [](ServerOptions& o, const std::string& v) {
             return ParseNumber(v, 0, 100000, o.maxDatabaseSessions);
         }},
        {"--handshake-timeout-ms",
         [](ServerOptions& o, const std::string& v) {
             // At least 100 ms, at most one hour (3,600,000 ms), like the login and request
             // timeouts.
             return ParseNumber(v, 100, 3'600'000, o.handshakeTimeoutMs);
         }},
        {"--login-timeout-ms",
         [](ServerOptions& o, const std::string& v) {
             return ParseNumber(v, 100, 3'600'000, o.loginTimeoutMs);
         }},
        {"--max-connections",
         [](ServerOptions& o, const std::string& v) { return ParseNumber(v, 1, 10000, o.maxConnections); }},
        {"--extended-sync-wait-ms",
         [](ServerOptions& o, const std::string& v) {
             return ParseNumber(v, 0, 10000, o.extendedSyncWaitMs);
         }},
        {"--login-failure-delay-ms",
         [](ServerOptions& o, const std::string& v) {
             return ParseNumber(v, 0, 10000, o.loginFailureDelayMs);
         }},
        {"--request-timeout-ms",
         [](ServerOptions& o, const std::string& v) {
             return ParseNumber(v, 100, 3'600'000, o.requestTimeoutMs);
         }},
        {"--server-work-interval-ms",
         [](ServerOptions& o, const std::string& v) {
             return ParseNumber(v, 0, 3'600'000, o.serverWorkIntervalMs);
         }},
        {"--payment-booking-delay",
         [](ServerOptions& o, const std::string& v) {
             // From 0 up to 86,400 seconds, which is one day.
             return ParseNumber(v, 0, 86'400, o.paymentBookingDelaySeconds);
         }},
    };
    return options;
}

// Runs after every argument is in. The first missing or conflicting option gives the message, and
// an empty string means the options are complete.
std::string CheckComplete(ServerOptions& options) {
    if (options.mysqlSocket.empty())
        return "--mysql-socket is required";
    if (options.filesRoot.empty())
        return "--files is required";
    // Refused when exactly one of the two is given; both or neither pass.
    if (options.certificateFile.empty() != options.keyFile.empty())
        return "--cert and --key go together";
    // Read only when the checks above passed and a file was named; the password then lands in
    // options.mysqlPassword.
    if (!options.mysqlPasswordFile.empty() &&
        !ReadPasswordFile(options.mysqlPasswordFile, options.mysqlPassword))
        return "cannot read " + options.mysqlPasswordFile;
    return {};
}

} // namespace

ParsedCommandLine ParseServerCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    // i also advances inside the loop when a value comes from the next argument.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool hasInlineValue = false;
        // Only arguments starting with "--" are split, at their first '='. "--port=5100" gives
        // name "--port" and value "5100", and "--listen=a=b" gives value "a=b". "-h=1" stays whole
        // and is then unknown.
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
            hasInlineValue = true;
        }
        // Help ends the walk and skips CheckComplete, so "--help" works without the required
        // options. An error in an earlier argument has already ended the parse.
        if (name == "--help" || name == "-h") {
            parsed.helpRequested = true;
            return parsed;
        }
        // This is the only option without a value. "--no-extended=yes" falls through to the table
        // lookup and is reported as an unknown option.
        if (name == "--no-extended" && !hasInlineValue) {
            parsed.options.extendedProtocol = false;
            continue;
        }
        const auto option = ValueOptions().find(name);
        if (option == ValueOptions().end()) {
            parsed.error = "unknown option " + name;
            return parsed;
        }
        // The next argument is taken as the value whatever it looks like. "--port --files" makes
        // "--files" the port, and that fails as a bad value rather than being treated as an
        // option.
        if (!hasInlineValue) {
            if (i + 1 >= arguments.size()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            value = arguments[++i];
        }
        // Any setter refusal ends the parse at once; the message quotes the value as given.
        if (!option->second(parsed.options, value)) {
            parsed.error = "bad value for " + name + ": " + value;
            return parsed;
        }
    }
    // ok is true exactly when CheckComplete finds nothing to report.
    parsed.error = CheckComplete(parsed.options);
    parsed.ok = parsed.error.empty();
    return parsed;
}

// Lists every option the parser accepts; an option added to ValueOptions needs its line here too.
std::string ServerUsageText() {
    std::ostringstream text;
    text << "Usage: korvanta-devserver --mysql-socket PATH --files ROOT [options]\n"
            "\n"
            "Stand-in for the system's server: serves the client's byte protocol on a loopback\n"
            "address, runs its statements on a MariaDB reached through a local socket, and keeps\n"
            "the file store in one folder.\n"
            "\n"
            "Options:\n"
            "  --listen ADDR              address to listen on (default 127.0.0.1)\n"
            "  --port N                   TCP port (default 5100); 0 picks a free one\n"
            "  --port-file PATH           write the bound port into this file once listening\n"
            "  --mysql-socket PATH        MariaDB socket (required)\n"
            "  --database NAME            database (default korvanta)\n"
            "  --mysql-user NAME          database account (default: the connector's default)\n"
            "  --mysql-password-file PATH file whose first line is the account's password\n"
            "  --cert PATH, --key PATH    PEM certificate chain and private key; with both, the\n"
            "                             greeting offers TLS (1.2 or later)\n"
            "  --files ROOT               file store folder (required); no path leaves it\n"
            "  --no-extended              answer command 24 as unsupported (legacy road only)\n"
            "  --max-upload-bytes N       largest accepted upload (default 67108864)\n"
            "  --max-statement-bytes N    longest accepted statement (default 16777216)\n"
            "  --max-result-bytes N       largest result of a statement, its rows with a NUL\n"
            "                             after each field (default 134217728)\n"
            "  --max-unfetched-results N  results of a connection kept while nobody fetches\n"
            "                             them; older ones are removed (default 8)\n"
            "  --max-connections N        simultaneous client connections (default 256)\n"
            "  --max-pending-logins N     of those, connections not logged in yet (default: a\n"
            "                             quarter of --max-connections)\n"
            "  --pending-login-grace-ms N beyond that share, a connection not logged in gives\n"
            "                             way to a newcomer only after waiting this long, and only\n"
            "                             when its address holds as many such places as the\n"
            "                             newcomer's would (default 5000)\n"
            "  --password-check-sessions N database sessions that check logins, shared by all\n"
            "                             connections (default 4)\n"
            "  --max-database-sessions N  database sessions of all query slots together\n"
            "                             (default: 4 per connection, within the database's\n"
            "                             own limit)\n"
            "  --handshake-timeout-ms N   the TLS handshake must be done this long after the\n"
            "                             connection was made (default 10000)\n"
            "  --login-timeout-ms N       the login frame must have arrived this long after the\n"
            "                             connection was made (default 20000)\n"
            "  --extended-sync-wait-ms N  how long command 24 waits for its statement before it\n"
            "                             answers and finishes in the background (default 5000)\n"
            "  --login-failure-delay-ms N pause before a refused login is answered, and before\n"
            "                             the next check from the same source address\n"
            "                             (default 1000)\n"
            "  --request-timeout-ms N     limit for the rest of a request after its command\n"
            "                             byte (default 30000)\n"
            "  --server-work-interval-ms N  how often the server's own work runs in the database:\n"
            "                             payments booked, upload requests, life signals\n"
            "                             (default 1000; 0 switches it off)\n"
            "  --payment-booking-delay S  seconds a payment stays pending before it is booked\n"
            "                             (default 2)\n"
            "  --help                     this text\n"
            "\n"
            "Stops cleanly on SIGTERM or SIGINT.\n";
    return text.str();
}

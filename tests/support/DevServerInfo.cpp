/*
 * Finds and parses the fixture's key=value info file. FromEnvironment takes the path from
 * KORVANTA_DEVSERVER_INFO and passes it to Load. Load keeps every line that contains '=' in
 * `values`, then copies the known keys into the named fields, with an empty string for any missing
 * key. It throws when the file cannot be opened or when host, port or MySQL socket is missing.
 */
#include "tests/support/DevServerInfo.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

DevServerInfo DevServerInfo::FromEnvironment() {
    const char* path = std::getenv("KORVANTA_DEVSERVER_INFO");
    // An unset variable and an empty one are treated alike.
    if (path == nullptr || *path == '\0')
        throw std::runtime_error(
            "KORVANTA_DEVSERVER_INFO is not set: declare the suite with FIXTURES devserver");
    return Load(path);
}

DevServerInfo DevServerInfo::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read the stand-in's info file " + path);
    DevServerInfo info;
    for (std::string line; std::getline(file, line);) {
        // The line is split at the first '=', so a value may itself contain '='. Lines without '='
        // are skipped, and a repeated key keeps its last value.
        if (const auto equals = line.find('='); equals != std::string::npos)
            info.values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    auto value = [&info](const char* key) {
        const auto it = info.values.find(key);
        return it != info.values.end() ? it->second : std::string();
    };
    info.host = value("host");
    const std::string port = value("port");
    // Parses leading digits only, so "8443x" gives 8443. A non-numeric or out-of-range text such
    // as "70000" leaves `port` at its initial 0, which the check below rejects.
    std::from_chars(port.data(), port.data() + port.size(), info.port);
    info.ca = value("ca");
    info.login = value("login");
    info.password = value("password");
    info.mysqlSocket = value("mysql_socket");
    info.database = value("database");
    info.mysqlUser = value("mysql_user");
    info.mysqlPasswordFile = value("mysql_password_file");
    info.files = value("files");
    info.cert = value("cert");
    info.key = value("key");
    info.wrongNameCert = value("wrong_name_cert");
    info.wrongNameKey = value("wrong_name_key");
    info.untrustedCert = value("untrusted_cert");
    info.untrustedKey = value("untrusted_key");
    if (info.host.empty() || info.port == 0 || info.mysqlSocket.empty())
        throw std::runtime_error("incomplete stand-in info file " + path);
    return info;
}

#pragma once

#include <cstdint>
#include <map>
#include <string>

// Where the stand-in server of the `devserver` CTest fixture runs and how to reach its database.
// Test suites declared with `FIXTURES devserver` get the path of the fixture's info file in
// KORVANTA_DEVSERVER_INFO. The fixture's one MariaDB is shared by all tests running in parallel:
// every test works with rows and names of its own (see DevServerDatabase::UniqueName).
struct DevServerInfo {
    std::string host; // loopback address of the fixture's stand-in
    std::uint16_t port = 0;
    std::string ca;    // CA certificate that the stand-in's certificate verifies against
    std::string login; // an operator that may log in
    std::string password;
    std::string mysqlSocket;
    std::string database;
    std::string mysqlUser;         // the stand-in's database account
    std::string mysqlPasswordFile; // its password (first line)
    std::string files;             // the fixture stand-in's file-store root
    std::string cert;              // the stand-in's certificate chain and key
    std::string key;
    std::string wrongNameCert; // signed by `ca` for another host name
    std::string wrongNameKey;
    std::string untrustedCert; // for localhost and 127.0.0.1, but from a CA nobody trusts
    std::string untrustedKey;
    std::map<std::string, std::string> values; // every line of the file

    // Reads the file named by KORVANTA_DEVSERVER_INFO; throws std::runtime_error when there is none.
    static DevServerInfo FromEnvironment();
    static DevServerInfo Load(const std::string& path);
};

#pragma once

#include "tests/support/DevServerInfo.h"

#include <string>

// A database of a test's own beside the fixture's, in the fixture's MariaDB: the stand-in's schema
// without the demo site, for a test that must change what every other test relies on (the
// database's version row). The fixture's stand-in account may use it; it is dropped at the end.
// The MariaDB administrator is the user running the tests, by socket credentials.
class PrivateStandInDatabase {
public:
    explicit PrivateStandInDatabase(const DevServerInfo& info);
    ~PrivateStandInDatabase();
    PrivateStandInDatabase(const PrivateStandInDatabase&) = delete;
    PrivateStandInDatabase& operator=(const PrivateStandInDatabase&) = delete;

    const std::string& Name() const { return m_name; }
    // Runs statements (UTF-8) in the database; throws std::runtime_error when they fail.
    void Execute(const std::string& statements);

private:
    void RunClient(const std::string& database, const std::string& arguments);

    DevServerInfo m_info;
    std::string m_name;
};

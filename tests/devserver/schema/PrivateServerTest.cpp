// The private MariaDB of the schema tests shares nothing with other servers on the machine.
#include "tests/devserver/schema/SchemaDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// The server's own folder, from the key=value file that describes it.
std::string ServerFolder() {
    const char* info = std::getenv("KORVANTA_DEVSERVER_INFO");
    std::ifstream file(info != nullptr ? info : "");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("dir=", 0) == 0)
            return line.substr(4);
    }
    return {};
}

// Temporary tables live in the server's temporary folder: in a folder shared with another server
// their files collide, and the server does not start.
TEST(PrivateServerTest, KeepsItsTemporaryFilesInAFolderOfItsOwn) {
    const std::string folder = ServerFolder();
    ASSERT_FALSE(folder.empty());
    auto database = SchemaDatabase::Open();
    ASSERT_NE(database, nullptr);
    const std::filesystem::path temporary =
        std::filesystem::canonical(database->QueryValue("SELECT @@tmpdir"));
    const std::filesystem::path own = std::filesystem::canonical(folder);
    EXPECT_EQ(temporary.string().rfind(own.string() + "/", 0), 0u) << temporary << " is not inside " << own;
}

} // namespace

// Every input kept under tests/data/fuzz/<target>/ (the inputs that once broke a parser, and a few
// ordinary ones the fuzzer starts from) goes again through its target's entry point.
#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/TestData.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>

// Test names and messages show the target's name.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
    *out << target.name;
}

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void RecordFailure(const char* target, const char* promise) {
    ADD_FAILURE() << target << ": " << promise;
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, KeptInputsPassTheirTarget) {
    const FuzzTarget& target = GetParam();
    SetFuzzFailureHandler(RecordFailure);
    const std::filesystem::path folder = TestDataPath(std::string("fuzz/") + target.name);
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(file.path().filename().string());
        const std::string bytes = ReadBytes(file.path());
        target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    SetFuzzFailureHandler(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Folders under tests/data/fuzz name targets: a renamed target must not leave its inputs unreplayed.
TEST(FuzzReplay, EveryKeptFolderBelongsToATarget) {
    for (const auto& folder : std::filesystem::directory_iterator(TestDataPath("fuzz")))
        EXPECT_NE(FindFuzzTarget(folder.path().filename().string()), nullptr) << folder.path();
}

} // namespace

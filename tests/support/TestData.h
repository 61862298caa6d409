#pragma once

#include <string>

// Path of a fixture under tests/data.
inline std::string TestDataPath(const std::string& relative) {
    return std::string(KORVANTA_TEST_DATA_DIR) + "/" + relative;
}

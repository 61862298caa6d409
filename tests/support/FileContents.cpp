/*
 * Reads a whole file in binary mode into a string; a file that cannot be opened gives an empty
 * string.
 */
#include "tests/support/FileContents.h"

#include <fstream>
#include <sstream>

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

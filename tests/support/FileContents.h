#pragma once

#include <string>

// The whole file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

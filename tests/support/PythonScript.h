#pragma once

#include <string>
#include <vector>

// What a test peer or reader written in Python printed (stdout and stderr together), and whether it
// ended with status 0. It runs on Debian's interpreter (/usr/bin/python3), which sees the Debian
// packages the readers use.
struct PythonScriptOutput {
    bool ok = false;
    std::string lines;
};

// Runs the script with the arguments as they are (no shell) and waits for it.
PythonScriptOutput RunPythonScript(const std::string& script, std::vector<std::string> arguments);

#pragma once

#include <string>
#include <vector>

// What one statement gave: an error, or no result set, or a result set whose fields are all texts
// (SQL NULL as the text "NULL", a value cut at its first NUL byte since fields travel NUL-terminated).
struct StatementResult {
    bool succeeded = false;
    unsigned errorNumber = 0;
    std::string errorMessage;
    bool hasResultSet = false;
    std::vector<std::string> fieldNames;
    std::vector<std::vector<std::string>> rows;
};

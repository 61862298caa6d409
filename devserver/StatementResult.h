#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Error number of a statement whose result went over the server's size limit (outside the
// database's own numbers, so that it cannot be mistaken for one of them).
inline constexpr unsigned kResultTooLargeError = 20001;

// What one statement gave: an error, or no result set, or a result set whose fields are all texts
// (SQL NULL as the text "NULL", a value cut at its first NUL byte since fields travel NUL-terminated).
// `rows` is filled only by the readers that keep the rows (see DatabaseSession::Execute).
struct StatementResult {
    bool succeeded = false;
    // The statement never reached the database: no session could be opened.
    bool noSession = false;
    unsigned errorNumber = 0;
    std::string errorMessage;
    bool hasResultSet = false;
    std::uint64_t rowCount = 0;
    std::vector<std::string> fieldNames;
    std::vector<std::vector<std::string>> rows;
};

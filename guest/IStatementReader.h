#pragma once

#include <string>
#include <vector>

// How reading one statement's rows ended. Some screens stay silent when the server cannot be reached
// but report a statement that gives no result, so the two are told apart.
enum class StatementRead {
    kRows,     // the statement ran; rows holds every row (possibly none)
    kNoLink,   // the server or the query slot could not be reached; nothing was sent
    kNoResult, // the statement failed or gave no result
};

// Reads all rows of one statement as UTF-8 texts: the server link in the program, a table of rows in
// tests.
class IStatementReader {
public:
    virtual ~IStatementReader() = default;
    virtual StatementRead Read(const std::string& statement, std::vector<std::vector<std::string>>& rows) = 0;
};

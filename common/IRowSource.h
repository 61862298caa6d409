#pragma once

#include <string>
#include <vector>

// Runs one statement and hands back all its rows as texts, so that logic which walks several
// statements can be driven by the server link or, in tests, by a table of rows.
class IRowSource {
public:
    virtual ~IRowSource() = default;
    // False when the link or the statement failed, or the rows stopped before the result ended;
    // rows then holds what was read.
    virtual bool Select(const std::string& statement, std::vector<std::vector<std::string>>& rows) = 0;
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

// Takes the first result set of a statement row by row, as the database hands it out, so that a
// large result never has to be held whole.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    virtual void BeginResultSet(const std::vector<std::string>& fieldNames) = 0;
    // The fields of one row (SQL NULL as "NULL", each cut at its first NUL byte); valid during the
    // call only.
    virtual void AddRow(const std::vector<std::string_view>& fields) = 0;
};

#pragma once

#include <string>
#include <vector>

// The server side of an export: one statement sequence on a query slot, held from Open to the end of
// the export, so that every statement of the export goes on the same slot. The server link in the
// program, a table of rows in tests.
class IExportQueries {
public:
    enum class Opening {
        kOpen,
        kNoConnection, // the server cannot be reached
        kNoDatabase,   // connected, but the slot's database session cannot be opened
    };
    enum class Reading {
        kRows,        // the statement ran; rows holds every row (possibly none)
        kQueryFailed, // the statement was refused
        kNoResult,    // the statement ran but gave no result
    };

    virtual ~IExportQueries() = default;
    virtual Opening Open() = 0;
    virtual Reading Read(const std::string& statement, std::vector<std::vector<std::string>>& rows) = 0;
};

#pragma once

#include <string>
#include <vector>

// Where the worktime days of one export go: its files in the chosen folder.
class IPayrollExportOutput {
public:
    virtual ~IPayrollExportOutput() = default;
    // Creates the export's files in the folder (a path ending in '/'), in their order. False at the
    // first that cannot be created, with its path; those created before it stay, empty.
    virtual bool Create(const std::string& folder, std::string& failedPath) = 0;
    // One day of a user: the identifier the user query gave (empty where it gives none) and the
    // fields of the export's day statement. False when the output cannot take another day.
    virtual bool AddDay(const std::string& identifier, const std::vector<std::string>& fields) = 0;
    // Writes what is still pending and closes the files. False, with the path, when a file could not
    // be written whole.
    virtual bool Finish(std::string& failedPath) = 0;
};

#pragma once

#include <string>
#include <vector>

// One statement of the catalogue in tests/data/statements: where it comes from, in words, and the
// statement with its format fields filled with sample values.
struct StatementCatalogueEntry {
    std::string origin;
    std::string statement;
};

// Entries are separated by blank lines; an entry is a "--" line naming its origin followed by the
// lines of its statement. Comment blocks without a statement (a file's heading) are skipped.
std::vector<StatementCatalogueEntry> ReadStatementCatalogue(const std::string& path);

// The catalogue files, by file name.
std::vector<std::string> ListStatementCatalogues();

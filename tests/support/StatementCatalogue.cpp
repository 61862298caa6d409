/*
 * Parses catalogue files line by line into origin and statement pairs, and lists the .sql
 * catalogue files of the statements data folder by name.
 */
#include "tests/support/StatementCatalogue.h"

#include "tests/support/TestData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

std::vector<StatementCatalogueEntry> ReadStatementCatalogue(const std::string& path) {
    std::vector<StatementCatalogueEntry> entries;
    std::ifstream file(path);
    StatementCatalogueEntry current;
    // Keeps the entry only if it has statement text and always resets current, which drops the
    // origin of a heading block.
    const auto finishEntry = [&] {
        if (!current.statement.empty()) {
            entries.push_back(current);
        }
        current = StatementCatalogueEntry{};
    };
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty()) {
            finishEntry();
        } else if (line.starts_with("--")) {
            if (!current.statement.empty()) {
                finishEntry();
            }
            // Skips the leading dashes and spaces: "-- From X" gives "From X", and a line of only
            // dashes gives an empty origin.
            const auto textStart = line.find_first_not_of("- ");
            current.origin = textStart == std::string::npos ? std::string() : line.substr(textStart);
        } else {
            current.statement += current.statement.empty() ? line : "\n" + line;
        }
    }
    finishEntry();
    return entries;
}

std::vector<std::string> ListStatementCatalogues() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataPath("statements"))) {
        if (entry.path().extension() == ".sql") {
            names.push_back(entry.path().filename().string());
        }
    }
    // Sorted because directory_iterator gives no order.
    std::sort(names.begin(), names.end());
    return names;
}

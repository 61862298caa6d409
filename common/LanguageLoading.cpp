/*
 * Loads the id-title pairs of a server language table into a CLanguageTable, using only table
 * names that pass IsSafeLanguageTableName.
 */
#include "common/LanguageLoading.h"

#include "common/LanguageNames.h"

bool LoadLanguageTable(IRowSource& rows, const std::string& tableName, CLanguageTable& table) {
    table.Clear();
    // The name is put into the statement inside backticks only, so a name that fails the check is
    // never used.
    if (!IsSafeLanguageTableName(tableName))
        return false;
    std::vector<std::vector<std::string>> pairs;
    const bool ok = rows.Select("SELECT DISTINCT `id`, `title` FROM `" + tableName + "`", pairs);
    for (const auto& pair : pairs) {
        // Rows with fewer than two columns are skipped.
        if (pair.size() >= 2)
            table.Add(pair[0], pair[1]);
    }
    return ok;
}

#pragma once

#include "common/CLanguageTable.h"
#include "common/IRowSource.h"

#include <string>

// Fills the table from a language table on the server ("SELECT DISTINCT `id`, `title` FROM `lang_xxx`").
// The table name is put into the statement only when it is a plain lang_ identifier. False when the
// name is refused or the statement fails; the table then holds what was read (nothing on refusal).
bool LoadLanguageTable(IRowSource& rows, const std::string& tableName, CLanguageTable& table);

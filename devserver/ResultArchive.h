#pragma once

#include "devserver/StatementResult.h"

#include <string>

// The extended road's result: a zip archive with five entries read by exact name. "error_level" is
// 0 or the database's error number; "num_result_rows" is -1 when the statement gave no result set,
// else the row count; "num_fields" the column count; "field_names" each name followed by a NUL;
// "result_rows" every field of every row followed by a NUL. All five are always written (for no
// result set with 0 fields and empty names and rows). A failed statement also gets
// "error_message", which the client does not read and which helps whoever looks at the archive.
class ResultArchive {
public:
    // Writes the archive to `path`. False when the file cannot be written.
    static bool Write(const StatementResult& result, const std::string& path);
};

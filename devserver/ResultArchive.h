#pragma once

#include "devserver/StatementResult.h"

#include <cstdint>
#include <string>
#include <string_view>

class DatabaseSession;

// The extended road's result: a zip archive with five entries read by exact name. "error_level" is
// 0 or the statement's error number (kResultTooLargeError for a result over the server's limit);
// "num_result_rows" is -1 when the statement gave no result set, else the row count; "num_fields"
// the column count; "field_names" each name followed by a NUL; "result_rows" every field of every
// row followed by a NUL. All five are always written (for no result set with 0 fields and empty
// names and rows). A failed statement also gets "error_message", which the client does not read
// and which helps whoever looks at the archive.
class ResultArchive {
public:
    // Runs `statement` on `session` and writes its archive to `path`. The rows go into the archive
    // as the database hands them out, so the result is never held whole. `outcome` tells how the
    // statement ended. False when the file cannot be written.
    static bool Write(DatabaseSession& session, std::string_view statement, std::uint64_t maxResultBytes,
                      const std::string& path, StatementResult& outcome);
};

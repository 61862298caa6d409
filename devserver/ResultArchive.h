#pragma once

#include "devserver/StatementResult.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DatabaseSession;
class FileStore;

// The extended road's result: a zip archive with five entries read by exact name. "error_level" is
// 0 or the statement's error number (kResultTooLargeError for a result over the server's limit);
// "num_result_rows" is -1 when the statement gave no result set, else the row count; "num_fields"
// the column count; "field_names" each name followed by a NUL; "result_rows" every field of every
// row followed by a NUL. All five are always written (for no result set with 0 fields and empty
// names and rows). A failed statement also gets "error_message", which the client does not read
// and which helps whoever looks at the archive.
//
// Small rows are stored as they are, since compressing a few kilobytes costs more than sending them;
// larger ones are deflated as the database hands them out, so that a large result is never held
// whole. The archive is built in memory and stays there unless it grows beyond kInMemoryLimit, in
// which case it goes on in a file of the store.
class ResultArchive {
public:
    static constexpr std::size_t kStoredRowsLimit = 16 * 1024;
    static constexpr std::size_t kInMemoryLimit = std::size_t{8} << 20;

    // Where a statement's archive ended up: in `bytes`, or (when large) in the store's file at
    // `temporaryPath`, which the caller publishes or removes.
    struct Written {
        std::string bytes;
        std::string temporaryPath;
    };

    // Runs `statement` on `session` and writes its archive. `outcome` tells how the statement ended.
    // False when the archive cannot be written.
    static bool Write(DatabaseSession& session, std::string_view statement, std::uint64_t maxResultBytes,
                      const FileStore& files, Written& written, StatementResult& outcome);
};

#include "devserver/ResultArchive.h"

#include "devserver/DatabaseSession.h"

#include <zip.h>

namespace {

// Rows are compressed in pieces of this size.
constexpr std::size_t kRowsChunk = 64 * 1024;

std::string JoinWithNuls(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) {
        joined += text;
        joined.push_back('\0');
    }
    return joined;
}

bool OpenEntry(zipFile archive, const char* name) {
    zip_fileinfo info{};
    return zipOpenNewFileInZip(archive, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                               Z_DEFAULT_COMPRESSION) == ZIP_OK;
}

bool WriteToEntry(zipFile archive, std::string_view bytes) {
    return bytes.empty() ||
           zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
}

bool AddEntry(zipFile archive, const char* name, const std::string& content) {
    if (!OpenEntry(archive, name))
        return false;
    const bool written = WriteToEntry(archive, content);
    return zipCloseFileInZip(archive) == ZIP_OK && written;
}

// Streams the rows into the "result_rows" entry, which is written first; the counts follow once
// the last row is known. The client finds entries by name, not by position.
class ArchiveSink final : public ResultSink {
public:
    explicit ArchiveSink(zipFile archive) : m_archive(archive) {}

    void BeginResultSet(const std::vector<std::string>& fieldNames) override {
        m_fieldNames = fieldNames;
        m_entryOpen = m_ok = OpenEntry(m_archive, "result_rows");
    }
    void AddRow(const std::vector<std::string_view>& fields) override {
        for (const auto field : fields) {
            m_pending.append(field);
            m_pending.push_back('\0');
        }
        if (m_pending.size() >= kRowsChunk)
            Flush();
    }
    // Closes "result_rows"; false when any part of it failed.
    bool FinishRows() {
        Flush();
        if (m_entryOpen)
            m_ok = zipCloseFileInZip(m_archive) == ZIP_OK && m_ok;
        m_entryOpen = false;
        return m_ok;
    }
    const std::vector<std::string>& FieldNames() const { return m_fieldNames; }

private:
    void Flush() {
        m_ok = m_ok && WriteToEntry(m_archive, m_pending);
        m_pending.clear();
    }

    zipFile m_archive;
    std::vector<std::string> m_fieldNames;
    std::string m_pending;
    bool m_entryOpen = false;
    bool m_ok = false;
};

// The archive of a statement that gave no rows to stream: an error or no result set.
bool WriteSmallArchive(const StatementResult& outcome, const std::string& path) {
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr)
        return false;
    bool ok = false;
    if (!outcome.succeeded) {
        ok = AddEntry(archive, "error_level", std::to_string(outcome.errorNumber)) &&
             AddEntry(archive, "num_result_rows", "0") && AddEntry(archive, "num_fields", "0") &&
             AddEntry(archive, "field_names", "") && AddEntry(archive, "result_rows", "") &&
             AddEntry(archive, "error_message", outcome.errorMessage);
    } else {
        ok = AddEntry(archive, "error_level", "0") && AddEntry(archive, "num_result_rows", "-1") &&
             AddEntry(archive, "num_fields", "0") && AddEntry(archive, "field_names", "") &&
             AddEntry(archive, "result_rows", "");
    }
    return zipClose(archive, nullptr) == ZIP_OK && ok;
}

} // namespace

bool ResultArchive::Write(DatabaseSession& session, std::string_view statement, std::uint64_t maxResultBytes,
                          const std::string& path, StatementResult& outcome) {
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr) {
        outcome = StatementResult();
        return false;
    }
    ArchiveSink sink(archive);
    outcome = session.Execute(statement, sink, maxResultBytes);
    const bool rowsWritten = sink.FinishRows();
    if (outcome.succeeded && outcome.hasResultSet) {
        const bool ok = rowsWritten && AddEntry(archive, "error_level", "0") &&
                        AddEntry(archive, "num_result_rows", std::to_string(outcome.rowCount)) &&
                        AddEntry(archive, "num_fields", std::to_string(sink.FieldNames().size())) &&
                        AddEntry(archive, "field_names", JoinWithNuls(sink.FieldNames()));
        return zipClose(archive, nullptr) == ZIP_OK && ok;
    }
    // Whatever was streamed before the statement failed is dropped: the archive starts again.
    zipClose(archive, nullptr);
    return WriteSmallArchive(outcome, path);
}

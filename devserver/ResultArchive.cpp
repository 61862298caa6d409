#include "devserver/ResultArchive.h"

#include "devserver/DatabaseSession.h"
#include "devserver/FileStore.h"
#include "devserver/StoredZip.h"

#include <unistd.h>
#include <utility>
#include <zip.h>

namespace {

// Rows going into a file are compressed in pieces of this size.
constexpr std::size_t kRowsChunk = 64 * 1024;

std::string JoinWithNuls(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) {
        joined += text;
        joined.push_back('\0');
    }
    return joined;
}

bool OpenEntry(zipFile archive, const char* name, int method, int level) {
    zip_fileinfo info{};
    return zipOpenNewFileInZip(archive, name, &info, nullptr, 0, nullptr, 0, nullptr, method, level) ==
           ZIP_OK;
}

bool WriteToEntry(zipFile archive, std::string_view bytes) {
    return bytes.empty() ||
           zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
}

// A count or a name list beside large rows: a few bytes, stored.
bool AddStoredEntry(zipFile archive, const char* name, std::string_view content) {
    if (!OpenEntry(archive, name, 0, 0))
        return false;
    const bool written = WriteToEntry(archive, content);
    return zipCloseFileInZip(archive) == ZIP_OK && written;
}

// Keeps the rows in memory while they are small; once they outgrow the limit, streams them into the
// "result_rows" entry of a file, written first, which the counts follow once the last row is known.
// The client finds entries by name, not by position.
class ArchiveSink final : public ResultSink {
public:
    explicit ArchiveSink(const FileStore& files) : m_files(files) {}
    ~ArchiveSink() override { Discard(); }
    ArchiveSink(const ArchiveSink&) = delete;
    ArchiveSink& operator=(const ArchiveSink&) = delete;

    void BeginResultSet(const std::vector<std::string>& fieldNames) override { m_fieldNames = fieldNames; }
    void AddRow(const std::vector<std::string_view>& fields) override {
        for (const auto field : fields) {
            m_rows.append(field);
            m_rows.push_back('\0');
        }
        if (m_streaming ? m_rows.size() >= kRowsChunk : m_rows.size() > ResultArchive::kInMemoryRowsLimit)
            Flush();
    }

    bool InFile() const { return m_streaming; }
    const std::string& Rows() const { return m_rows; }
    const std::vector<std::string>& FieldNames() const { return m_fieldNames; }

    // Ends the file with the counts and hands it over; false (and the file removed) on any failure.
    bool FinishFile(std::uint64_t rowCount, std::string& temporaryPath) {
        Flush();
        const bool rowsWritten = m_ok && zipCloseFileInZip(m_archive) == ZIP_OK;
        const bool ok = rowsWritten && AddStoredEntry(m_archive, "error_level", "0") &&
                        AddStoredEntry(m_archive, "num_result_rows", std::to_string(rowCount)) &&
                        AddStoredEntry(m_archive, "num_fields", std::to_string(m_fieldNames.size())) &&
                        AddStoredEntry(m_archive, "field_names", JoinWithNuls(m_fieldNames));
        const bool closed = zipClose(m_archive, nullptr) == ZIP_OK;
        m_archive = nullptr;
        if (!ok || !closed) {
            Discard();
            return false;
        }
        temporaryPath = std::exchange(m_path, std::string());
        return true;
    }
    // Drops the file, if any.
    void Discard() {
        if (m_archive != nullptr)
            zipClose(m_archive, nullptr);
        m_archive = nullptr;
        if (!m_path.empty())
            unlink(m_path.c_str());
        m_path.clear();
    }

private:
    void Flush() {
        if (!m_streaming) {
            m_streaming = true;
            m_path = m_files.TemporaryPath("xres");
            m_archive = zipOpen(m_path.c_str(), APPEND_STATUS_CREATE);
            // The fastest level: on the loopback link the stand-in serves, deflating harder costs
            // more time than the smaller download saves.
            m_ok = m_archive != nullptr && OpenEntry(m_archive, "result_rows", Z_DEFLATED, Z_BEST_SPEED);
        }
        m_ok = m_ok && WriteToEntry(m_archive, m_rows);
        // The rows held while they were few are written: from here on a piece at a time.
        if (m_rows.capacity() > 2 * kRowsChunk)
            m_rows = std::string();
        m_rows.clear();
    }

    const FileStore& m_files;
    std::vector<std::string> m_fieldNames;
    std::string m_rows;
    bool m_streaming = false;
    zipFile m_archive = nullptr;
    std::string m_path;
    bool m_ok = false;
};

std::string SmallArchive(const StatementResult& outcome) {
    if (!outcome.succeeded) {
        const std::string errorLevel = std::to_string(outcome.errorNumber);
        return MakeStoredZip({{"error_level", errorLevel},
                              {"num_result_rows", "0"},
                              {"num_fields", "0"},
                              {"field_names", ""},
                              {"result_rows", ""},
                              {"error_message", outcome.errorMessage}});
    }
    return MakeStoredZip({{"error_level", "0"},
                          {"num_result_rows", "-1"},
                          {"num_fields", "0"},
                          {"field_names", ""},
                          {"result_rows", ""}});
}

} // namespace

bool ResultArchive::Write(DatabaseSession& session, std::string_view statement, std::uint64_t maxResultBytes,
                          const FileStore& files, Written& written, StatementResult& outcome) {
    written = Written();
    ArchiveSink sink(files);
    outcome = session.Execute(statement, sink, maxResultBytes);
    if (!outcome.succeeded || !outcome.hasResultSet) {
        // Whatever was streamed before the statement failed is dropped.
        sink.Discard();
        written.bytes = SmallArchive(outcome);
        return true;
    }
    if (sink.InFile())
        return sink.FinishFile(outcome.rowCount, written.temporaryPath);
    const std::string rowCount = std::to_string(outcome.rowCount);
    const std::string fieldCount = std::to_string(sink.FieldNames().size());
    const std::string fieldNames = JoinWithNuls(sink.FieldNames());
    written.bytes = MakeStoredZip({{"error_level", "0"},
                                   {"num_result_rows", rowCount},
                                   {"num_fields", fieldCount},
                                   {"field_names", fieldNames},
                                   {"result_rows", sink.Rows()}});
    return true;
}

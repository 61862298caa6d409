#include "devserver/ResultArchive.h"

#include "devserver/ArchiveOutput.h"
#include "devserver/DatabaseSession.h"
#include "devserver/ZipWriter.h"

namespace {

// Rows being deflated go to the compressor in pieces of this size.
constexpr std::size_t kRowsChunk = 64 * 1024;

std::string JoinWithNuls(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) {
        joined += text;
        joined.push_back('\0');
    }
    return joined;
}

// Holds the rows while they are few; once they outgrow what is worth storing, streams them deflated
// into the "result_rows" entry, written first, which the counts follow once the last row is known.
// The client finds entries by name, not by position.
class ArchiveSink final : public ResultSink {
public:
    explicit ArchiveSink(ZipWriter& zip) : m_zip(zip) {}

    void BeginResultSet(const std::vector<std::string>& fieldNames) override { m_fieldNames = fieldNames; }
    void AddRow(const std::vector<std::string_view>& fields) override {
        for (const auto field : fields) {
            m_rows.append(field);
            m_rows.push_back('\0');
        }
        if (!m_deflating && m_rows.size() > ResultArchive::kStoredRowsLimit) {
            m_deflating = true;
            m_zip.BeginEntry("result_rows", true);
        }
        if (m_deflating && m_rows.size() >= kRowsChunk)
            Flush();
    }
    // Ends the "result_rows" entry; false when any part of it failed.
    bool FinishRows() {
        if (!m_deflating)
            return m_zip.AddEntry("result_rows", m_rows, false);
        Flush();
        return m_zip.EndEntry();
    }
    const std::vector<std::string>& FieldNames() const { return m_fieldNames; }

private:
    void Flush() {
        m_zip.Write(m_rows);
        m_rows.clear();
    }

    ZipWriter& m_zip;
    std::vector<std::string> m_fieldNames;
    std::string m_rows;
    bool m_deflating = false;
};

// The archive of a statement that gave no rows: an error (with its message), or no result set.
std::string SmallArchive(const FileStore& files, const StatementResult& outcome) {
    std::vector<std::pair<const char*, std::string>> entries = {
        {"error_level", outcome.succeeded ? "0" : std::to_string(outcome.errorNumber)},
        {"num_result_rows", outcome.succeeded ? "-1" : "0"},
        {"num_fields", "0"},
        {"field_names", ""},
        {"result_rows", ""}};
    if (!outcome.succeeded)
        entries.emplace_back("error_message", outcome.errorMessage);
    ArchiveOutput output(files, ResultArchive::kInMemoryLimit);
    ZipWriter zip(output);
    bool ok = true;
    for (const auto& [name, content] : entries)
        ok = ok && zip.AddEntry(name, content, false);
    return ok && zip.Finish() && !output.InFile() ? output.TakeBytes() : std::string();
}

} // namespace

bool ResultArchive::Write(DatabaseSession& session, std::string_view statement, std::uint64_t maxResultBytes,
                          const FileStore& files, Written& written, StatementResult& outcome) {
    written = Written();
    ArchiveOutput output(files, kInMemoryLimit);
    ZipWriter zip(output);
    ArchiveSink sink(zip);
    outcome = session.Execute(statement, sink, maxResultBytes);
    if (!outcome.succeeded || !outcome.hasResultSet) {
        // Whatever was written before the statement failed is dropped with `output`.
        written.bytes = SmallArchive(files, outcome);
        return !written.bytes.empty();
    }
    const bool ok = sink.FinishRows() && zip.AddEntry("error_level", "0", false) &&
                    zip.AddEntry("num_result_rows", std::to_string(outcome.rowCount), false) &&
                    zip.AddEntry("num_fields", std::to_string(sink.FieldNames().size()), false) &&
                    zip.AddEntry("field_names", JoinWithNuls(sink.FieldNames()), false) && zip.Finish();
    if (!ok)
        return false;
    if (output.InFile())
        written.temporaryPath = output.ReleaseFile();
    else
        written.bytes = output.TakeBytes();
    return true;
}

#pragma once

#include "views/frame/ISqlSession.h"
#include "views/frame/ResultRow.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ReportContext;

// The steps every worker report shares, each telling the operator what failed in the message bar.

// The language text of the key in the message bar as an error, for 3000 ms.
void ShowReportError(const ReportContext& context, std::string_view key);
// Connects and opens the main slot ("message_errorConnect", "message_errorSQLConnect"). The caller
// closes it on every path (SqlSessionCloser).
bool OpenMainSlot(ReportContext& context);
// Connects and opens the main and the per-worker slot ("message_errorConnect",
// "message_errorSQLConnect"). The caller closes both on every path (SqlSessionCloser).
bool OpenReportSlots(ReportContext& context);
// Every row of the main statement, read before any file is written ("message_errorSQLQuery",
// "message_errorSQLGetResult" and nothing when it fails).
std::optional<std::vector<ResultRow>> ReadMainRows(ReportContext& context, const std::string& statement);
// Every row of a statement on the given slot to `onRow`; false, told as ReadMainRows tells it, when
// the statement or its result failed.
bool ReadRowsTold(ReportContext& context, ISqlSession& slot, const std::string& statement,
                  const ISqlSession::RowHandler& onRow);
// Every row of a statement on the given slot; the rows read so far when it fails, which the reports
// take without a message.
std::vector<ResultRow> ReadRowsQuietly(ISqlSession& slot, const std::string& statement);

// Writes a report's files one by one; a file that cannot be written is skipped and the others go on,
// and the operator hears once, at the end, how many were missed.
class ReportFileTally {
public:
    // An empty path (no folder to write into) counts as a file not written.
    bool Write(const std::string& path, std::string_view utf8Document);
    // Files that were written but could not be put in place.
    void CountFailed(int count) { m_failed += count; }
    int Failed() const { return m_failed; }
    // Every file tried was missed: there is nothing of the report to open.
    bool NoneWritten() const { return m_failed > 0 && m_written == 0; }
    // An error in the message bar when a file was missed; nothing otherwise.
    void TellFailures(const ReportContext& context) const;

private:
    int m_failed = 0;
    int m_written = 0;
};

// Has the desktop open a report's file, or the folder of a report of many files. Where no program
// opens it, a box tells the operator that the report was written, where, and that nothing could open
// it: the report is there all the same. The box waits for the operator, so no query slot may be held
// while these run.
void OpenReportFile(ReportContext& context, const std::string& path);
void OpenReportFolder(ReportContext& context, const std::string& folder);

// Writes one file of that name under the report root (created when missing) and opens it
// (OpenReportFile); a file that cannot be written is told in the message bar and nothing opens. True
// when it was written.
bool WriteRootFileAndOpen(ReportContext& context, const std::string& fileName, std::string_view utf8Document);

// Busy cursor for the length of a scope, where the context has one.
class ReportBusyCursor {
public:
    explicit ReportBusyCursor(const ReportContext& context);
    ~ReportBusyCursor();
    ReportBusyCursor(const ReportBusyCursor&) = delete;
    ReportBusyCursor& operator=(const ReportBusyCursor&) = delete;

private:
    const ReportContext& m_context;
};

/*
 * Provides the shared steps of worker reports: opening the two query slots, reading rows with or
 * without a message, writing files while counting misses, opening the result on the desktop, and a
 * busy cursor for a scope. Errors go to the context's message sink for 3000 ms. ShowReportError
 * looks its texts up by key in the language table, while the tally's count message is fixed text.
 * Every step takes the context, so tests can drive it with scripted sessions.
 */
#include "reports/ReportCourse.h"

#include "common/CLanguageTable.h"
#include "platform/qt/OpenPathOrTell.h"
#include "reports/ReportContext.h"
#include "reports/ReportFiles.h"
#include "reports/ReportListParts.h"
#include "views/frame/IMessageSink.h"

namespace {

constexpr int kReportErrorMs = 3000;

} // namespace

void ShowReportError(const ReportContext& context, std::string_view key) {
    context.messages.ShowError(context.texts.GetText(key), kReportErrorMs);
}

bool OpenMainSlot(ReportContext& context) {
    // The two open failures get different keys, so the operator can tell a missing server link
    // from a missing slot.
    switch (context.mainSlot.Open()) {
    case ISqlSession::OpenResult::kOpen:
        break;
    case ISqlSession::OpenResult::kNoConnection:
        ShowReportError(context, "message_errorConnect");
        return false;
    case ISqlSession::OpenResult::kNoSlot:
        ShowReportError(context, "message_errorSQLConnect");
        return false;
    }
    return true;
}

bool OpenReportSlots(ReportContext& context) {
    if (!OpenMainSlot(context))
        return false;
    // The worker slot is tried only after the main slot is open. Any result other than kOpen is
    // told as a slot error, and the main slot is left open for the caller to close.
    if (context.workerSlot.Open() != ISqlSession::OpenResult::kOpen) {
        ShowReportError(context, "message_errorSQLConnect");
        return false;
    }
    return true;
}

bool ReadRowsTold(ReportContext& context, ISqlSession& slot, const std::string& statement,
                  const ISqlSession::RowHandler& onRow) {
    // Each failure kind shows its own key and then yields false.
    switch (slot.Read(statement, onRow)) {
    case ISqlSession::ReadResult::kRead:
        return true;
    case ISqlSession::ReadResult::kQueryFailed:
        ShowReportError(context, "message_errorSQLQuery");
        break;
    case ISqlSession::ReadResult::kResultFailed:
        ShowReportError(context, "message_errorSQLGetResult");
        break;
    }
    return false;
}

std::optional<std::vector<ResultRow>> ReadMainRows(ReportContext& context, const std::string& statement) {
    std::vector<ResultRow> rows;
    // The rows are gathered in full and dropped on failure, so a caller gets all the rows or
    // nothing.
    if (!ReadRowsTold(context, context.mainSlot, statement,
                      [&rows](const ResultRow& row) { rows.push_back(row); }))
        return std::nullopt;
    return rows;
}

std::vector<ResultRow> ReadRowsQuietly(ISqlSession& slot, const std::string& statement) {
    std::vector<ResultRow> rows;
    // The read's result is ignored, so a failed statement cannot be told apart from one with fewer
    // or no rows.
    slot.Read(statement, [&rows](const ResultRow& row) { rows.push_back(row); });
    return rows;
}

bool ReportFileTally::Write(const std::string& path, std::string_view utf8Document) {
    // An empty path skips the write entirely and is counted as a miss; this is how callers pass on
    // a folder that could not be made.
    if (!path.empty() && WriteReportFile(path, utf8Document)) {
        ++m_written;
        return true;
    }
    ++m_failed;
    return false;
}

void ReportFileTally::TellFailures(const ReportContext& context) const {
    if (m_failed == 0)
        return;
    // The count is spliced into fixed text: two misses give "A riport 2 fájlját nem sikerült
    // megírni.".
    context.messages.ShowError("A riport " + std::to_string(m_failed) + " fájlját nem sikerült megírni.",
                               kReportErrorMs);
}

// setBusy is checked both here and in the destructor, so a context without a cursor makes both a
// no-op. The context is held by reference and must outlive this object.
ReportBusyCursor::ReportBusyCursor(const ReportContext& context) : m_context(context) {
    if (m_context.setBusy)
        m_context.setBusy(true);
}

ReportBusyCursor::~ReportBusyCursor() {
    if (m_context.setBusy)
        m_context.setBusy(false);
}

void OpenReportFile(ReportContext& context, const std::string& path) {
    plat::OpenPathOrTell(context.opener, nullptr, path,
                         "A riport elkészült, de nincs olyan program, amely megnyitná a fájlt:\n",
                         kReportBoxCaption);
}

void OpenReportFolder(ReportContext& context, const std::string& folder) {
    plat::OpenPathOrTell(
        context.opener, nullptr, folder,
        "A riport elkészült az alábbi mappában, de nincs olyan program, amely megnyitná a mappát:\n",
        kReportBoxCaption);
}

bool WriteRootFileAndOpen(ReportContext& context, const std::string& fileName,
                          std::string_view utf8Document) {
    std::string path;
    // When the root cannot be created the path stays empty, so the tally records the miss instead
    // of writing anywhere else.
    if (CreateReportFolder(context.reportRoot))
        path = context.reportRoot + "/" + fileName;
    ReportFileTally files;
    const bool written = files.Write(path, utf8Document);
    if (written)
        OpenReportFile(context, path);
    files.TellFailures(context);
    return written;
}

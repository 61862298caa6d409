/*
 * Writes the compact summary. WriteCompactFiles first reads the period's distinct dates, which
 * become the columns. Then, under a busy cursor, it reads every worker's day rows on the main slot
 * and turns each worker into a line. The CSV and the legend file go to the CompactReports folder,
 * which is opened after the slots are released.
 */
#include "reports/CompactSummaryReport.h"

#include "reports/CompactSummaryLines.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportFiles.h"
#include "reports/WorkerStatement.h"

#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<CompactWorker> ReadWorkers(ReportContext& context) {
    std::vector<CompactWorker> workers;
    // A failed statement leaves a report of the header alone, without a message.
    context.mainSlot.Read(CompactWorkerStatement(context), [&workers](const ResultRow& row) {
        workers.push_back({row.Unsigned(0), row.Text(1), row.Text(2)});
    });
    return workers;
}

std::string WorkerLine(ReportContext& context, const CompactWorker& worker,
                       const std::vector<std::string>& dates, bool decimalComma) {
    std::vector<ResultRow> days;
    // The read result, not the rows, decides the cells: rows gathered before a failure are
    // dropped.
    const ISqlSession::ReadResult read =
        context.mainSlot.Read(CompactDayStatement(worker.id, context.period),
                              [&days](const ResultRow& row) { days.push_back(row); });
    std::int64_t totalMinutes = 0;
    std::string cells;
    switch (read) {
    case ISqlSession::ReadResult::kRead:
        cells = CompactDayCells(dates, days, decimalComma, totalMinutes);
        break;
    case ISqlSession::ReadResult::kQueryFailed:
        // A failed statement leaves every date's cell empty, so the line still has one cell per
        // date, with zero hours.
        cells = std::string(dates.size(), ';');
        break;
    case ISqlSession::ReadResult::kResultFailed:
        // When the result cannot be read, the line ends after the hours, with no day cells.
        break;
    }
    return CompactWorkerLine(worker, totalMinutes, decimalComma, cells);
}

} // namespace

std::string CompactDateStatement(const ReportPeriod& period) {
    // The dates come from all rows of the period, not one worker's, so a worker without a row on a
    // date gets an empty cell there.
    return "SELECT DISTINCT `date` FROM `worktimelist` WHERE `date` >= '" + ReportDate(period.from) +
           "' AND `date` <= '" + ReportDate(period.to) + "' ORDER BY `date` ASC";
}

std::string CompactWorkerStatement(const ReportContext& context) {
    // Workers are ordered by name, then by id for equal names; a NULL name or identifier becomes
    // empty text.
    return WorkerStatement(context, "w.userId, IFNULL(u.name, ''), IFNULL(u.identifier, '')",
                           "u.name, w.userId ASC");
}

std::string CompactDayStatement(std::uint32_t workerId, const ReportPeriod& period) {
    return "SELECT `date`, `worktimeMins`, `absenceCode` FROM `worktimelist` WHERE `userId`='" +
           std::to_string(workerId) + "' AND `date` >= '" + ReportDate(period.from) + "' AND `date` <= '" +
           ReportDate(period.to) + "' ORDER BY `date` ASC";
}

namespace {

// Writes the report with both slots held; the folder to open once they are released, nothing when the
// dates could not be read or no file could be written (told).
std::optional<std::string> WriteCompactFiles(ReportContext& context, bool decimalComma) {
    SqlSessionCloser mainCloser(context.mainSlot);
    SqlSessionCloser workerCloser(context.workerSlot);
    if (!OpenReportSlots(context))
        return std::nullopt;
    const std::optional<std::vector<ResultRow>> dateRows =
        ReadMainRows(context, CompactDateStatement(context.period));
    if (!dateRows)
        return std::nullopt;
    std::vector<std::string> dates;
    for (const ResultRow& row : *dateRows)
        dates.push_back(row.Text(0));

    const std::string periodText = context.period.Text();
    const std::string folder = context.reportRoot + "/CompactReports";
    ReportFileTally files;
    {
        // Only the reading and writing run under the busy cursor; failures are told after it is
        // gone.
        const ReportBusyCursor busy(context);
        CreateReportFolder(folder);
        // The period text heads the column of the period's hours.
        std::string report = CompactHeaderLine(periodText, dates);
        for (const CompactWorker& worker : ReadWorkers(context))
            report += WorkerLine(context, worker, dates, decimalComma);
        files.Write(folder + "/" + ReportFileName(periodText, ".csv"), report);
        files.Write(folder + "/Jelmagyarázat.txt", CompactLegend());
    }
    files.TellFailures(context);
    if (files.NoneWritten())
        return std::nullopt;
    return folder;
}

} // namespace

void WriteCompactSummaryReportWith(ReportContext& context, bool decimalComma) {
    if (const std::optional<std::string> folder = WriteCompactFiles(context, decimalComma))
        OpenReportFolder(context, *folder);
}

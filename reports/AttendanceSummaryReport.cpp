/*
 * Writes the attendance summary as one file per worker with records in the period.
 * WriteSummaryFiles reads the workers on the main slot. For each worker it reads the day rows and
 * the totals on the worker slot, feeds them to an AttendanceSummaryDocument and writes its HTML or
 * CSV. The folder is opened only after both slots are released.
 */
#include "reports/AttendanceSummaryReport.h"

#include "reports/AttendanceSummaryDocument.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportFiles.h"
#include "reports/WorkerStatement.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The FROM, WHERE and ORDER BY shared by the day and total statements: one worker's rows from the
// period's first day through its last, inclusive, oldest first.
std::string WorkerDays(std::uint32_t workerId, const ReportPeriod& period) {
    return "FROM `worktimelist` w WHERE w.userId = '" + std::to_string(workerId) + "' AND w.date >= '" +
           ReportDate(period.from) + "' AND w.date <= '" + ReportDate(period.to) + "' ORDER BY w.date ASC";
}

} // namespace

std::string SummaryWorkerStatement(const ReportContext& context) {
    // A name or cost center that is NULL comes back as empty text.
    return WorkerStatement(context, "w.userId, IFNULL(u.name, ''), IFNULL(u.costCenter, '')", "w.userId ASC");
}

std::string SummaryDayStatement(std::uint32_t workerId, const ReportPeriod& period) {
    // The field order here is what the day fields of kSummaryOptionalColumns and the document's
    // DayField point into; adding or moving a column shifts both.
    return "SELECT DISTINCT w.date, if(dayofweek(w.date) in (1, 7), 1, 0), w.dutyOnMins, w.dutyOffMins, "
           "w.balanceMins, w.unjustifiedMins, w.absenceMins, w.compensationMins, w.worktimeMins, "
           "w.lunchtimeMins, w.smokingMins, w.absenceCode " +
           WorkerDays(workerId, period);
}

std::string SummaryTotalStatement(std::uint32_t workerId, const ReportPeriod& period) {
    // Without GROUP BY this gives one row of seven sums in the order of the optional columns,
    // which AddTotals reads by index.
    return "SELECT DISTINCT sum(w.balanceMins), sum(w.unjustifiedMins), sum(w.absenceMins), "
           "sum(w.compensationMins), sum(w.worktimeMins), sum(w.lunchtimeMins), sum(w.smokingMins) " +
           WorkerDays(workerId, period);
}

namespace {

// Writes a file per worker with both slots held; the folder to open once they are released, nothing
// when the workers could not be read or no file could be written (told).
std::optional<std::string> WriteSummaryFiles(ReportContext& context, const SummaryColumnsShown& shown,
                                             bool asCsv) {
    // The closers exist before the slots are opened, so both slots are closed on every return
    // below.
    SqlSessionCloser mainCloser(context.mainSlot);
    SqlSessionCloser workerCloser(context.workerSlot);
    if (!OpenReportSlots(context))
        return std::nullopt;
    const std::optional<std::vector<ResultRow>> workers =
        ReadMainRows(context, SummaryWorkerStatement(context));
    if (!workers)
        return std::nullopt;

    const std::string periodText = context.period.Text();
    const std::string folder = context.reportRoot + "/" + periodText;
    CreateReportFolder(folder);
    ReportFileTally files;
    for (const ResultRow& row : *workers) {
        const SummaryWorker worker{row.Unsigned(0), row.Text(1), row.Text(2)};
        AttendanceSummaryDocument document(context.texts, shown, worker, periodText);
        // A failed day statement yields no rows, so the file holds the header alone, with no
        // message.
        for (const ResultRow& day :
             ReadRowsQuietly(context.workerSlot, SummaryDayStatement(worker.id, context.period)))
            document.AddDay(day);
        const std::vector<ResultRow> totals =
            ReadRowsQuietly(context.workerSlot, SummaryTotalStatement(worker.id, context.period));
        // Without a total row the file has no total line.
        if (!totals.empty())
            document.AddTotals(totals.front());
        const std::string name = ReportFileName(worker.Label(), asCsv ? ".csv" : ".html");
        files.Write(folder + "/" + name, asCsv ? document.Csv() : document.Html());
    }
    files.TellFailures(context);
    if (files.NoneWritten())
        return std::nullopt;
    return folder;
}

} // namespace

void WriteAttendanceSummaryReportWith(ReportContext& context, const SummaryColumnsShown& shown, bool asCsv) {
    if (const std::optional<std::string> folder = WriteSummaryFiles(context, shown, asCsv))
        OpenReportFolder(context, *folder);
}

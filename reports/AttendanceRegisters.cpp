/*
 * Writes the attendance registers. It reads the register switches and the worker list on the main
 * slot. Then, for each worker, it reads the day rows and totals on the worker slot and builds a
 * sheet, which is written to its own file and also appended to a combined file of all sheets. Both
 * slots are closed on every return, and the folder is opened only when at least one file was
 * written.
 */
#include "reports/AttendanceRegisters.h"

#include "platform/core/NumberText.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportFiles.h"
#include "reports/WorkerStatement.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The first row's value wins. No row leaves nullopt, which the callers treat as off or as an empty
// note.
std::optional<std::string> ReadSetting(ISqlSession& slot, const char* name) {
    std::optional<std::string> value;
    slot.Read(std::string("select value from config where name='") + name + "'",
              [&value](const ResultRow& row) {
                  if (!value)
                      value = row.Text(0);
              });
    return value;
}

// A missing setting is off; "1" is on and "0" is off.
bool IsOn(const std::optional<std::string>& value) {
    return value && plat::LeadingInteger(*value) != 0;
}

// Trims spaces, tabs and line breaks at both ends: "  a b \n" gives "a b", and an all-blank text
// gives an empty string.
std::string TrimmedBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The day and total statements share this tail, so the totals cover the same days, with both ends
// of the period included.
std::string WorkerDays(std::uint32_t workerId, const ReportPeriod& period) {
    return " WHERE w.userId = '" + std::to_string(workerId) + "' AND w.date >= '" + ReportDate(period.from) +
           "' AND w.date <= '" + ReportDate(period.to) + "' ORDER BY w.date ASC";
}

// The columns follow RegisterWorkerStatement's select list, which lists the fields in
// RegisterWorker's order.
RegisterWorker ToWorker(const ResultRow& row) {
    return {row.Text(0), row.Unsigned(1), row.Text(2), row.Text(3), row.Text(4), row.Text(5), row.Text(6)};
}

} // namespace

RegisterSettings ReadRegisterSettings(ISqlSession& slot) {
    RegisterSettings settings;
    settings.withoutModifiedBy = IsOn(ReadSetting(slot, "attendanceRegisterDisableModifiedBy"));
    settings.chiefSignature = IsOn(ReadSetting(slot, "attendanceRegisterChiefSignature"));
    settings.customNote = TrimmedBlanks(ReadSetting(slot, "attendanceRegisterCustomNote").value_or(""));
    return settings;
}

std::string RegisterWorkerStatement(const ReportContext& context) {
    // The server name is read in each row, so every sheet carries it in its heading.
    return WorkerStatement(context,
                           "IFNULL((SELECT `value` FROM `config` WHERE `name`='serverName' LIMIT 1), ''), "
                           "w.userId, IFNULL(u.name, ''), IFNULL(u.identifier, ''), IFNULL(dm.name, ''), "
                           "IFNULL(u.costCenter, ''), IFNULL(wg.name, '')",
                           "w.userId ASC");
}

std::string RegisterDayStatement(std::uint32_t workerId, const ReportPeriod& period) {
    // Scheduled time is worktimeMins - balanceMins, and absenceMins fills the break column; the
    // columns follow DayField.
    return "SELECT DISTINCT w.date, dayofweek(w.date), w.dutyOnMins, w.dutyOffMins, w.absenceMins, "
           "(w.worktimeMins - w.balanceMins), w.worktimeMins, w.balanceMins, w.absenceCode, w.modifiedBy, "
           "IFNULL(mbu.name, '') FROM `worktimelist` w LEFT JOIN `users` mbu ON w.modifiedBy = mbu.id" +
           WorkerDays(workerId, period);
}

std::string RegisterTotalStatement(std::uint32_t workerId, const ReportPeriod& period) {
    // The same sums as the day columns from break to balance, in the order AddTotals expects.
    return "SELECT DISTINCT sum(w.absenceMins), (sum(w.worktimeMins) - sum(w.balanceMins)), "
           "sum(w.worktimeMins), sum(w.balanceMins) FROM `worktimelist` w" +
           WorkerDays(workerId, period);
}

std::string CombinedRegisterFileName(const std::string& periodText) {
    // Spaces become underscores: a period text "a b" gives "_AllAttendaceRegisters_a_b" before
    // ReportFileName.
    std::string period = periodText;
    std::replace(period.begin(), period.end(), ' ', '_');
    return ReportFileName("_AllAttendaceRegisters_" + period, ".html");
}

namespace {

// Writes the sheets with both slots held; the folder to open once they are released, nothing when the
// workers could not be read or no file could be written (told).
std::optional<std::string> WriteRegisterSheets(ReportContext& context) {
    // The closers close both slots on every return below, including after a failed open.
    SqlSessionCloser mainCloser(context.mainSlot);
    SqlSessionCloser workerCloser(context.workerSlot);
    if (!OpenReportSlots(context))
        return std::nullopt;
    const RegisterSettings settings = ReadRegisterSettings(context.mainSlot);
    const std::optional<std::vector<ResultRow>> workers =
        ReadMainRows(context, RegisterWorkerStatement(context));
    if (!workers)
        return std::nullopt;

    const std::string periodText = context.period.Text();
    const std::string folder = context.reportRoot + "/AttendaceRegister/" + periodText;
    CreateReportFolder(folder);
    ReportFileTally files;
    std::string allSheets;
    // Each sheet is written alone and also appended to allSheets for the combined file.
    for (const ResultRow& row : *workers) {
        const RegisterWorker worker = ToWorker(row);
        AttendanceRegisterSheet sheet(settings, worker, periodText);
        for (const ResultRow& day :
             ReadRowsQuietly(context.workerSlot, RegisterDayStatement(worker.id, context.period)))
            sheet.AddDay(day);
        const std::vector<ResultRow> totals =
            ReadRowsQuietly(context.workerSlot, RegisterTotalStatement(worker.id, context.period));
        // Without a totals row, the sheet gets no total row.
        if (!totals.empty())
            sheet.AddTotals(totals.front());
        const std::string sheetHtml = sheet.Finish();
        allSheets += sheetHtml;
        const std::string title = worker.SheetTitle();
        files.Write(folder + "/" + ReportFileName(title, ".html"),
                    AttendanceRegisterDocument(title, sheetHtml));
    }
    files.Write(folder + "/" + CombinedRegisterFileName(periodText),
                AttendanceRegisterDocument("Összes jelenléti ív (" + periodText + ")", allSheets));
    // Failures are told once, after all files; the folder is still opened if any file was written.
    files.TellFailures(context);
    if (files.NoneWritten())
        return std::nullopt;
    return folder;
}

} // namespace

void WriteAttendanceRegistersWith(ReportContext& context) {
    if (const std::optional<std::string> folder = WriteRegisterSheets(context))
        OpenReportFolder(context, *folder);
}

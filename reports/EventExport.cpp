/*
 * Exports the period's time-attendance events to a CSV file the operator chooses, one line per
 * event with a person id, date, time and a two-digit type. RunEventExportCommand asks for the file
 * name, adds ".csv" when the name has no extension and asks before replacing an existing file.
 * ExportEvents then reads the export settings from `config` and builds the statement with the
 * chosen person id column. It writes through ExportFile, which puts the file in place only when
 * everything succeeded. Failures are told in a box.
 */
#include "reports/EventExport.h"

#include "common/CsvField.h"
#include "common/DateTime.h"
#include "common/SqlText.h"
#include "platform/core/NumberText.h"
#include "platform/qt/IFileChooser.h"
#include "platform/qt/IMessageBox.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportFiles.h"
#include "reports/ReportListParts.h"
#include "views/frame/ResultRow.h"

#include <optional>
#include <string>
#include <vector>

#include <QFileInfo>
#include <QSaveFile>

namespace {

// The config names of the four column titles, in column order; each title keeps its default when
// its setting is missing.
constexpr const char* kTitleKeys[] = {"nexOnTimeExportColumnTitlePersonId", "nexOnTimeExportColumnTitleDate",
                                      "nexOnTimeExportColumnTitleTime", "nexOnTimeExportColumnTitleType"};

std::string ConfigSubSelect(const char* key) {
    // LIMIT 1 keeps the sub-select to a single value; a missing name gives NULL.
    return std::string("(SELECT `value` FROM `config` WHERE `name`='") + key + "' LIMIT 1)";
}

std::string PersonIdColumn(ExportPersonId personId) {
    switch (personId) {
    case ExportPersonId::kVatNumber:
        return "u.VATNumber";
    case ExportPersonId::kIdentifier:
        return "u.identifier";
    case ExportPersonId::kCardCode:
        // The card code, and any value outside the enum, fall through to the card code column.
        break;
    }
    return "u.cardCode";
}

std::string PersonIdCondition(ExportPersonId personId) {
    const std::string column = PersonIdColumn(personId);
    // The card code is compared as a number; the other ids must be non-empty and not '0', so
    // events of persons without the chosen id are left out.
    if (personId == ExportPersonId::kCardCode)
        return column + ">0";
    return "IFNULL(" + column + ",'')<>'' AND " + column + "<>'0'";
}

// The export goes into a temporary file beside the target, put in its place only when the whole
// export succeeded: a failed statement or write leaves an earlier file of that name as it was.
class ExportFile {
public:
    explicit ExportFile(const std::string& path) : m_file(QString::fromStdString(path)) {
        // Owner read and write only, set before the file is opened.
        m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_file.open(QIODevice::WriteOnly);
    }

    bool IsOpen() const { return m_file.isOpen(); }
    bool Write(const std::string& utf8) {
        // After one failed write every further write is refused, so Commit sees the failure.
        if (!IsOpen() || m_failed)
            return false;
        const std::string bytes = EncodeReportDocument(utf8);
        m_failed = m_file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                   static_cast<qint64>(bytes.size());
        return !m_failed;
    }
    // Puts the file in place; false when any write or the renaming failed. The buffered rest is written
    // out first: the commit does not see that write fail (a full disk), and would put a cut file in place.
    bool Commit() { return IsOpen() && !m_failed && m_file.flush() && m_file.commit(); }
    // Drops the temporary file (also what the destructor does without Commit).
    void Cancel() { m_file.cancelWriting(); }

private:
    QSaveFile m_file;
    bool m_failed = false;
};

enum class ExportFailure { kNotCreated, kWriteFailed, kStatementFailed };

// Every message ends with the path, after the line that names the failure.
void TellExportFailure(QWidget* parent, const std::string& path, ExportFailure failure) {
    std::string text;
    switch (failure) {
    case ExportFailure::kNotCreated:
        text = "Az exportfájl nem hozható létre:\n";
        break;
    case ExportFailure::kWriteFailed:
        text = "Az exportálás megszakadt, a fájl nem írható:\n";
        break;
    case ExportFailure::kStatementFailed:
        text = "Az exportálás sikertelen, az események lekérdezése nem sikerült.\n"
               "Az előző fájl változatlan maradt:\n";
        break;
    }
    ShowReportNotice(parent, text + path);
}

// Asked here rather than by the dialog: the name gets ".csv" first, and the question is about the
// file that will be replaced.
bool MayReplace(QWidget* parent, const std::string& path) {
    if (!QFileInfo::exists(QString::fromStdString(path)))
        return true;
    return plat::ShowMessage(parent, "A(z) " + path + " fájl már létezik.\nLecseréli?", kReportBoxCaption,
                             plat::MessageButtons::YesNo, plat::MessageIcon::Warning,
                             1) == plat::MessageAnswer::Yes;
}

} // namespace

std::string EventExportSettingsStatement() {
    // One row of five values: the person id switch, then the four titles.
    std::string statement = "SELECT " + ConfigSubSelect("nexOnTimeExportsVATNumberInsteadOfCardCode");
    for (const char* key : kTitleKeys)
        statement += ", " + ConfigSubSelect(key);
    return statement;
}

EventExportSettings EventExportSettingsFrom(const ResultRow& row) {
    EventExportSettings settings;
    // 1 picks the VAT number and 2 the identifier; any other value keeps the default.
    switch (plat::LeadingUint32(row.Text(0))) {
    case 1:
        settings.personId = ExportPersonId::kVatNumber;
        break;
    case 2:
        settings.personId = ExportPersonId::kIdentifier;
        break;
    default:
        break;
    }
    for (int title = 0; title < 4; ++title) {
        const std::string& text = row.Text(title + 1);
        // A title that is empty or reads "NULL" keeps its default.
        if (!text.empty() && text != "NULL")
            settings.titles[title] = text;
    }
    return settings;
}

std::string EventExportStatement(const EventExportSettings& settings, const std::string& fromText,
                                 const std::string& toText) {
    // Both bounds are escaped and inclusive. Only events with a function code above 0 and one of
    // the listed event numbers are taken, the date is written with dots in place of hyphens, and
    // events come oldest first.
    return "select " + PersonIdColumn(settings.personId) +
           ", replace(date(e.time),'-','.'), time(e.time), e.functionCode from `eventlist` e left join "
           "`users` u "
           "on u.id=e.userId where e.time>='" +
           EscapeSqlString(fromText) + "' and e.time<='" + EscapeSqlString(toText) +
           "' and e.functionCode>0 and e.event in (4, 5, 57, 13, 79, 84) and " +
           PersonIdCondition(settings.personId) + " order by e.time asc";
}

unsigned ExportTypeOfFunction(std::uint32_t functionCode) {
    // Any function code without a case maps to 0.
    switch (functionCode) {
    case 3:
        return 30;
    case 4:
    case 6:
        return 1;
    case 5:
    case 15:
        return 10;
    case 9:
        return 40;
    case 10:
        return 20;
    default:
        return 0;
    }
}

std::string EventExportHeader(const EventExportSettings& settings) {
    return CsvField(settings.titles[0]) + ";" + CsvField(settings.titles[1]) + ";" +
           CsvField(settings.titles[2]) + ";" + CsvField(settings.titles[3]) + "\r\n";
}

std::string EventExportLine(const ResultRow& row) {
    const unsigned type = ExportTypeOfFunction(row.Unsigned(3));
    return CsvField(row.Text(0)) + ";" + CsvField(row.Text(1)) + ";" + CsvField(row.Text(2)) + ";" +
           (type < 10 ? "0" : "") + std::to_string(type) + "\r\n";
}

std::string EventExportTargetPath(const std::string& chosen) {
    // Only a dot in the name after the last '/' counts: "dir.v/out" becomes "dir.v/out.csv", while
    // "out.txt" stays as it is.
    const std::size_t slash = chosen.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return chosen.find('.', nameStart) == std::string::npos ? chosen + ".csv" : chosen;
}

namespace {

// The export with the main slot held, released before anything is told in a box; the failure to tell,
// nothing when the file is in place or the slot could not be opened (told in the message bar).
std::optional<ExportFailure> ExportEvents(ReportContext& context, const std::string& path) {
    SqlSessionCloser closer(context.mainSlot);
    if (!OpenMainSlot(context))
        return std::nullopt;
    EventExportSettings settings;
    const std::vector<ResultRow> settingsRows =
        ReadRowsQuietly(context.mainSlot, EventExportSettingsStatement());
    // Without a settings row the defaults are used, and no message is shown.
    if (!settingsRows.empty())
        settings = EventExportSettingsFrom(settingsRows.front());

    ExportFile file(path);
    if (!file.IsOpen())
        return ExportFailure::kNotCreated;
    // Write results are not checked here; a failed write is caught by Commit.
    file.Write(EventExportHeader(settings));
    const ISqlSession::ReadResult read =
        context.mainSlot.Read(EventExportStatement(settings, FormatDateTime(context.period.from),
                                                   FormatDateTime(context.period.to)),
                              [&](const ResultRow& row) { file.Write(EventExportLine(row)); });
    if (read != ISqlSession::ReadResult::kRead) {
        // Cancel drops the header and any lines already written together with the temporary file.
        file.Cancel();
        return ExportFailure::kStatementFailed;
    }
    if (!file.Commit())
        return ExportFailure::kWriteFailed;
    return std::nullopt;
}

} // namespace

void RunEventExportCommand(ReportContext& context, QWidget* parent) {
    plat::FileDialogRequest request;
    request.title = "Exportálás nexOnTime szoftverhez...";
    request.filters = {{"CSV fájlok (*.csv)", "*.csv"}};
    request.promptOverwrite = false;
    const std::optional<plat::FileChoice> choice = plat::CurrentFileChooser().Save(parent, request);
    if (!choice)
        return;
    const std::string path = EventExportTargetPath(choice->path);
    // A declined replacement ends the command before the slot is touched.
    if (!MayReplace(parent, path))
        return;
    if (const std::optional<ExportFailure> failure = ExportEvents(context, path))
        TellExportFailure(parent, path, *failure);
}

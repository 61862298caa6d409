/*
 * Builds the report context that a test hands to the report writers. The report root and the
 * temporary folder both sit inside one fresh temporary directory. Messages and shell openings go
 * to recorders that the test can read back, and the language table starts with fixed texts for the
 * report keys and the SQL error messages. Free helpers read output back: Windows-1250 text as
 * UTF-8, HTML as the table lines a Python script prints, and dates for the period.
 */
#include "tests/reports/ReportTestContext.h"

#include "platform/core/Cp1250.h"
#include "tests/support/FileContents.h"
#include "tests/support/PythonScript.h"

#include <algorithm>
#include <filesystem>

namespace {

// The texts of the stand-in's Hungarian language table.
const std::vector<std::pair<const char*, const char*>> kHungarianTexts = {
    {"report_5_worker", "Dolgozó"},
    {"report_5_date", "Dátum"},
    {"report_5_dutyOn", "Érkezés"},
    {"report_5_dutyOff", "Távozás"},
    {"report_5_balance", "Napi egyenleg"},
    {"report_5_unjustified", "Igazolatlan"},
    {"report_5_pause", "Távollét"},
    {"report_5_compensation", "Csúsztatás"},
    {"report_5_workTime", "Munkaidő"},
    {"report_5_lunchTime", "Ebédidő"},
    {"report_5_smokingTime", "Dohányzás"},
    {"report_5_recordType", "Jelenléti kód"},
    {"report_5_costCenter", "Költséghely"},
    {"message_errorConnect", "Nem sikerült kapcsolódni a szerverhez!"},
    {"message_errorSQLConnect", "Nem nyitható meg az adatbázis!"},
    {"message_errorSQLQuery", "Nem sikerült az SQL parancs végrehajtása!"},
    {"message_errorSQLGetResult", "Nem sikerült az SQL lekérdezés!"},
};

} // namespace

// Members are built in declaration order, so the folder, recorders, opener and text table exist
// before m_context binds references to them and takes its two paths from m_folder. This only holds
// while m_context is the last member declared.
ReportTestContext::ReportTestContext(ISqlSession& mainSlot, ISqlSession& workerSlot)
    : m_context{
          .mainSlot = mainSlot,
          .workerSlot = workerSlot,
          .messages = m_messages,
          .opener = m_opener,
          .texts = m_texts,
          .period = {ReportTestDate(2024, 3, 1), ReportTestDate(2024, 3, 31)},
          .user = {},
          .filterSql = {},
          .reportRoot = m_folder.Path() + "/Desktop/KorvantaReports",
          .temporaryFolder = m_folder.Path() + "/temporary",
          .web = {},
          .eventsViewActive = false,
          .setBusy = {},
      } {
    // The texts are added after m_context is built; a test can add further keys through Texts()
    // before any report runs.
    for (const auto& [key, text] : kHungarianTexts)
        m_texts.Add(key, text);
}

std::vector<std::string> ReportTestContext::Files() const {
    std::vector<std::string> files;
    std::error_code error;
    // The walk starts at the temporary directory, not at the report root, so files in the
    // temporary folder are listed too, as paths that climb out of the root with "..". With the
    // error_code overloads a missing folder does not throw; the loop then yields nothing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.Path(), error)) {
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), Root(), error).string());
    }
    // Sorted, so a test's comparison does not depend on the order in which the file system lists
    // entries.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadReportText(const std::string& path) {
    return plat::Cp1250ToUtf8(ReadFile(path));
}

SYSTEMTIME ReportTestDate(int year, int month, int day) {
    SYSTEMTIME date;
    date.wYear = static_cast<std::uint16_t>(year);
    date.wMonth = static_cast<std::uint16_t>(month);
    date.wDay = static_cast<std::uint16_t>(day);
    return date;
}

HtmlTables ReadHtmlTables(const std::string& path) {
    // The path is the script's only argument; ok carries the script's success and lines carries
    // everything it printed, which a failing test can show.
    const PythonScriptOutput output = RunPythonScript(KORVANTA_HTML_TABLES, {path});
    return {output.ok, output.lines};
}

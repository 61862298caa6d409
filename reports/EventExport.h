#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QWidget;
class ResultRow;
struct ReportContext;

// The access events of the period as the CSV file the outside time-and-attendance program imports:
// the person's id, the date, the time and a type code of the event's function code, one line each.
// The column titles and the kind of person id come from the server's `config`.

enum class ExportPersonId { kCardCode, kVatNumber, kIdentifier };

struct EventExportSettings {
    ExportPersonId personId = ExportPersonId::kCardCode;
    std::array<std::string, 4> titles = {"PERSONID", "DATE", "TIME", "TYPE"};
};

std::string EventExportSettingsStatement();
// A title that is absent (the server's NULL) or empty keeps its default.
EventExportSettings EventExportSettingsFrom(const ResultRow& row);

// Only events of a person with an id are exported: a card code above 0, a VAT number or identifier
// that is not empty and not "0" (ids that start with a letter count).
std::string EventExportStatement(const EventExportSettings& settings, const std::string& fromText,
                                 const std::string& toText);

// 3 → 30, 4 and 6 → 1, 5 and 15 → 10, 9 → 40, 10 → 20, any other → 0.
unsigned ExportTypeOfFunction(std::uint32_t functionCode);
// The four titles, each a field of the file (`CsvField`), ending in CR LF.
std::string EventExportHeader(const EventExportSettings& settings);
// A row of the statement: person id, date and time as fields of the file (`CsvField`), then the type.
std::string EventExportLine(const ResultRow& row);

// The chosen name, with ".csv" appended when its file name has no extension.
std::string EventExportTargetPath(const std::string& chosen);

// The menu command: the save dialog, ".csv" added, the question before replacing a file, then the
// export into a temporary file that replaces the target only when the statement and every write
// succeeded; a failure is told and an earlier file stays.
void RunEventExportCommand(ReportContext& context, QWidget* parent);

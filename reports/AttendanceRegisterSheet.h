#pragma once

#include "views/frame/ResultRow.h"

#include <cstdint>
#include <string>

// The `config` switches of the attendance registers, read at the start of each run.
struct RegisterSettings {
    // attendanceRegisterDisableModifiedBy: no "Módosította" column.
    bool withoutModifiedBy = false;
    // attendanceRegisterChiefSignature: a second signature line for the manager.
    bool chiefSignature = false;
    // attendanceRegisterCustomNote, blanks trimmed: printed under each sheet's totals.
    std::string customNote;
};

// A worker of the registers: a row of its worker statement.
struct RegisterWorker {
    std::string serverName;
    std::uint32_t id = 0;
    std::string name;
    std::string identifier;
    std::string department;
    std::string costCenter;
    std::string workGroup;

    // "<name> (<identifier>) [<id>]", or "<name> [<id>]" without an identifier: the title of the
    // worker's file and its name.
    std::string SheetTitle() const;
};

// One worker's sheet ("Jelenléti ív"): a table of class attendance with the heading, the worker's
// data, the column header, a row per day, the total row, the note and the signature lines.
class AttendanceRegisterSheet {
public:
    AttendanceRegisterSheet(const RegisterSettings& settings, const RegisterWorker& worker,
                            const std::string& periodText);

    // A row of the day statement: date, day of week (1 Sunday), arrival, departure, break, scheduled
    // time, worked time, balance, record type, modifying user's id and name.
    void AddDay(const ResultRow& day);
    // The first row of the total statement: the sums of break, scheduled time, worked time, balance.
    void AddTotals(const ResultRow& totals);
    // The note and signature rows and the table's end: the whole sheet.
    std::string Finish();

private:
    int ColumnCount() const { return m_settings.withoutModifiedBy ? 9 : 10; }
    void AddHeading(const RegisterWorker& worker, const std::string& periodText);
    void AddWorkerData(const RegisterWorker& worker);
    void AddColumnHeader();
    void AddSignatures();

    RegisterSettings m_settings;
    std::string m_html;
};

// A whole file of the registers: the document head with the title, the sheets, the end.
std::string AttendanceRegisterDocument(const std::string& title, const std::string& sheets);

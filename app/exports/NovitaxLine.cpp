#include "app/exports/NovitaxLine.h"

#include "app/exports/ExportFields.h"
#include "app/exports/PayrollAbsenceCodes.h"
#include "common/CsvField.h"

#include <cstdio>

namespace {

constexpr std::int32_t kMinutesPerDay = 1440;

std::string ClockText(std::int32_t minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    return text;
}

} // namespace

std::string NovitaxDayLine(std::string_view identifier, const std::vector<std::string>& fields) {
    const std::string date = CsvField(DottedDate(ExportField(fields, 1)));
    const int recordType = ExportNumber(fields, 2);
    std::int32_t dutyOn = ExportNumber(fields, 3);
    std::int32_t dutyOff = ExportNumber(fields, 4);
    const int absenceClass = GetAbsenceCodeClass(recordType);

    // The pause is the time between arriving and leaving that was not worked, for days that count
    // neither as paid nor as no absence. A missing stamp (-1) gives no pause: with one end of the
    // day unknown the difference would be a made-up number of hours sent to payroll.
    std::int32_t pause = 0;
    if (absenceClass == 0 && dutyOn >= 0 && dutyOff >= 0) {
        const std::int32_t leaving = dutyOff < dutyOn ? dutyOff + kMinutesPerDay : dutyOff;
        pause = leaving - dutyOn - ExportNumber(fields, 5);
    }
    // An absence day without presence takes the times of the schedule.
    if (dutyOn < 0 && dutyOff < 0 && absenceClass != 0) {
        dutyOn = ExportNumber(fields, 6);
        dutyOff = ExportNumber(fields, 7);
    }

    std::string line = CsvField(identifier) + ";" + std::to_string(ExportNumber(fields, 0)) + ";" + date +
                       ";" + std::string(GetPayrollAbsenceCode(recordType)) + ";";
    if (dutyOn >= 0)
        line += ClockText(dutyOn);
    line += ";";
    if (dutyOff >= 0)
        line += ClockText(dutyOff);
    line += ";;;;;";
    if (pause > 0)
        line += ClockText(pause);
    return line + ";\r\n";
}

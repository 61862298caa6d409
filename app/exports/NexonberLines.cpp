#include "app/exports/NexonberLines.h"

#include "app/exports/ExportFields.h"
#include "common/CsvField.h"

namespace {

constexpr std::int32_t kMinutesPerDay = 1440;
constexpr int kRecordTypePaidHoliday = -2;
constexpr int kRecordTypeDayOff = 0;

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1));
}

// A day without a rule of its work group for that date joins no rule row: the server sends its SQL
// NULL as the text NULL. Payroll codes are at most two characters, so that text is no code. The code
// is the rule's text as the site typed it, so it is written as a field like any other text.
std::string PayrollCode(const std::vector<std::string>& fields, std::size_t index) {
    const std::string code = Trimmed(ExportField(fields, index));
    return code == "NULL" ? std::string() : CsvField(code);
}

// Minutes as hours, computed in single precision and written with four decimals and a point.
float Hours(std::int32_t minutes) {
    return static_cast<float>(minutes) / 60.0f;
}

std::string HoursText(float hours) {
    return plat::FormatFixed(hours, 4);
}

} // namespace

std::array<std::string, kNexonberFileCount> NexonberDayLines(std::string_view identifier,
                                                             const std::vector<std::string>& fields) {
    std::array<std::string, kNexonberFileCount> lines;
    const std::int32_t recordType = ExportNumber(fields, 3);
    if (recordType < 0 && recordType != kRecordTypePaidHoliday)
        return lines;

    const std::int32_t dutyStart = ExportNumber(fields, 4);
    std::int32_t dutyEnd = ExportNumber(fields, 5);
    if (dutyEnd < dutyStart)
        dutyEnd += kMinutesPerDay; // a night shift ends the next day
    const std::int32_t lunch = ExportNumber(fields, 9) != 0 ? 0 : ExportNumber(fields, 6);
    const std::int32_t scheduled = dutyEnd - dutyStart - lunch;
    const std::string date = CsvField(DottedDate(ExportField(fields, 0)));
    const std::int32_t worktime = ExportNumber(fields, 2);
    const bool shiftBased = ExportNumber(fields, 7) + ExportNumber(fields, 8) != 0;
    std::int32_t overtime = shiftBased ? ExportNumber(fields, 1) : 0;
    if (overtime < 0)
        overtime = 0;
    const std::string code = PayrollCode(fields, 10);
    const std::string overtimeCode = PayrollCode(fields, 11);
    const int dayKind = recordType == kRecordTypePaidHoliday ? 3 : recordType == kRecordTypeDayOff ? 2 : 1;
    const std::string id = CsvField(identifier);

    lines[kNexonberMunkr] = id + ";;" + std::to_string(dayKind) + ";" + date + ";" + date + "\r\n";
    lines[kNexonberMunkrOra] = id + ";;" + date + ";" + HoursText(Hours(scheduled)) + "\r\n";
    lines[kNexonberIdoadat] =
        id + ";;" + std::to_string(recordType < 1 ? 1 : recordType) + ";" + date + ";" + date + "\r\n";
    lines[kNexonberIdoadatOra] = id + ";;" + date + ";" + HoursText(Hours(worktime)) + "\r\n";
    if (!code.empty())
        lines[kNexonberKifiz] +=
            id + ";;" + code + ";0;0;" + HoursText(Hours(worktime)) + ";" + date + ";" + date + "\r\n";
    if (Hours(overtime) > 0)
        lines[kNexonberKifiz] += id + ";;" + overtimeCode + ";0;0;" + HoursText(Hours(overtime)) + ";" +
                                 date + ";" + date + "\r\n";
    return lines;
}

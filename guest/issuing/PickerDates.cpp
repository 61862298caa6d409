/*
 * Shows validity times in the panel's date pickers and reads them back as text in the yyyy-MM-dd
 * HH:mm:ss form that the pickers also display. It also gives today's local date as a SYSTEMTIME.
 */
#include "guest/issuing/PickerDates.h"

#include "platform/qt/ClockDateTime.h"

#include <QDateTimeEdit>

namespace {

constexpr const char* kStatementFormat = "yyyy-MM-dd HH:mm:ss";

QDateTime ToQDateTime(const SYSTEMTIME& time) {
    return QDateTime(QDate(time.wYear, time.wMonth, time.wDay),
                     QTime(time.wHour, time.wMinute, time.wSecond));
}

} // namespace

void UseStatementFormat(QDateTimeEdit& picker) {
    picker.setDisplayFormat(QString::fromLatin1(kStatementFormat));
}

std::string PickerText(const QDateTimeEdit& picker) {
    return picker.dateTime().toString(QString::fromLatin1(kStatementFormat)).toStdString();
}

SYSTEMTIME LocalToday() {
    const QDate date = plat::CurrentLocalDateTime().date();
    // Only year, month and day are filled in; GroupValidity sets the time of day itself.
    SYSTEMTIME today;
    today.wYear = static_cast<std::uint16_t>(date.year());
    today.wMonth = static_cast<std::uint16_t>(date.month());
    today.wDay = static_cast<std::uint16_t>(date.day());
    return today;
}

void ShowValidity(QDateTimeEdit& from, QDateTimeEdit& to, const IssueValidity& validity) {
    // Seconds are carried over, so 23:59:59 shows in full, while milliseconds are dropped.
    from.setDateTime(ToQDateTime(validity.from));
    to.setDateTime(ToQDateTime(validity.to));
}

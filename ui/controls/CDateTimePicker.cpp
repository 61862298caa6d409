#include "ui/controls/CDateTimePicker.h"

CDateTimePicker::CDateTimePicker(const QDateTime& dateTime, QWidget* parent)
    : QDateTimeEdit(dateTime, parent) {
    setCalendarPopup(true);
}

CDateTimePicker::~CDateTimePicker() = default;

bool CDateTimePicker::focusNextPrevChild(bool next) {
    // Past QDateTimeEdit's own handling, which would step through the sections first.
    return QWidget::focusNextPrevChild(next);
}

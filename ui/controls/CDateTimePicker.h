#pragma once

#include <QDateTimeEdit>

// The date and time picker of the program's screens: a date-time edit with a calendar that drops
// down. Tab and Shift+Tab leave it for the next or previous control, as in any other field; the
// arrow keys move between its year, month, day and time parts (Qt's own edit would first walk the
// parts with Tab).
class CDateTimePicker : public QDateTimeEdit {
    Q_OBJECT

public:
    CDateTimePicker(const QDateTime& dateTime, QWidget* parent);
    ~CDateTimePicker() override;

protected:
    bool focusNextPrevChild(bool next) override;
};

#pragma once

#include "guest/issuing/IssuingPanelRules.h"

#include <string>

class QDateTimeEdit;

// The issuing panels' validity pickers.

// Shows dates and times as the statements write them.
void UseStatementFormat(QDateTimeEdit& picker);
// The picker's date and time as the statements write them ("yyyy-MM-dd HH:mm:ss").
std::string PickerText(const QDateTimeEdit& picker);

// Today on the program's clock (the time of day zero).
SYSTEMTIME LocalToday();
// Shows the validity in the two pickers.
void ShowValidity(QDateTimeEdit& from, QDateTimeEdit& to, const IssueValidity& validity);

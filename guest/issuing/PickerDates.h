#pragma once

#include "guest/issuing/IssuingPanelRules.h"

class QDateTimeEdit;

// The issuing panels' validity pickers.

// Today on the program's clock (the time of day zero).
SYSTEMTIME LocalToday();
// Shows the validity in the two pickers.
void ShowValidity(QDateTimeEdit& from, QDateTimeEdit& to, const IssueValidity& validity);

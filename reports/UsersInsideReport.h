#pragma once

#include "reports/UsersInsidePage.h"
#include "views/frame/ResultRow.h"

#include <string>

struct ReportContext;

// The lists of the people inside the site now, as a page in the temporary folder that is opened: all
// of them, or the fire-alarm form without the areas the fire service does not count. Both are limited
// to the workers the operator validates, whatever his firm, and so is their count of active users.

std::string ActiveUsersCountStatement(const ReportContext& context);
std::string UsersInsideStatement(const ReportContext& context, bool fireAlarm);
// A row of the statement as the page shows it: a guest with a guest row by that row's name and note.
InsidePerson InsidePersonOf(const ResultRow& row);

void WriteUsersInsideReportWith(ReportContext& context, bool fireAlarm);

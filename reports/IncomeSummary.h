#pragma once

#include "common/SystemTime.h"
#include "reports/IncomeTables.h"

#include <string>
#include <vector>

class QWidget;
struct ReportContext;

// The income summary made from the rows the events view shows: the two cross tables of takings as
// a page in the temporary folder. The incomes command makes it instead of the server's web report
// when Ctrl is held.

// Parking mode counts the parking-lot payments and free exits: the list holds those and no guest or
// user payment.
bool IsParkingIncomeList(const std::vector<IncomeListRow>& rows);

struct IncomeSummary {
    CIncomeItemTable byDoor;
    CIncomeItemTable byDoorGroup;
};
// Every row added, labelled with its pay mode ("[01] KESZPENZHUF" when the note names none).
IncomeSummary SummariseIncomes(const std::vector<IncomeListRow>& rows);

std::string IncomeSummaryPage(const IncomeSummary& summary, const SYSTEMTIME& now);

// The page of the rows given (each row's cells by column id); the events view is required.
void WriteIncomeSummaryWith(ReportContext& context, QWidget* parent,
                            const std::vector<std::vector<std::string>>& rows);
// The incomes command: the server's web report, or with Ctrl held the page of the rows given.
void RunIncomesCommand(ReportContext& context, QWidget* parent,
                       const std::vector<std::vector<std::string>>& rows);

#pragma once

#include "app/exports/ExportPeriod.h"
#include "app/exports/PayrollExportKind.h"

#include <cstdint>

class IExportQueries;
class IExportStatus;
class QWidget;

// What one export runs against: the folder dialog's owner, the server, the operator's view of the
// progress, the period and the operator's firm (0: none, every firm's users are exported).
struct PayrollExportContext {
    QWidget* owner;
    IExportQueries& queries;
    IExportStatus& status;
    ExportPeriod period;
    std::uint32_t firmId;
};

// One export from the folder question to its last message: asks for the folder (a cancel ends it
// silently), opens the server's slot, reads the users with a payroll identifier, creates the files,
// writes each user's worktime days and reports the outcome. Nothing is written before the users
// have been read; an export that could not read every user's days says so instead of reporting
// completion.
void RunPayrollExportWith(PayrollExportKind kind, const PayrollExportContext& context);

/*
 * Entry points of the four exports. Each builds the server-backed queries on slot 0 and the
 * message-bar status, then runs the export for the pickers' period and the operator's firm on the
 * caller's thread.
 */
#include "app/exports/PayrollExports.h"

#include "app/exports/CMessageBarExportStatus.h"
#include "app/exports/CServerExportQueries.h"
#include "app/exports/PayrollExportRun.h"
#include "common/OperatorSession.h"
#include "net/ServerConnections.h"

namespace {

void RunOnTheUiConnection(PayrollExportKind kind, QWidget* mainWindow) {
    // The queries and the status live on this stack frame for the whole run, which the context
    // refers to by reference.
    CServerExportQueries queries(g_serverConnection, 0);
    CMessageBarExportStatus status;
    RunPayrollExportWith(kind, {mainWindow, queries, status, CurrentExportPeriod(), g_operatorFirmId});
}

} // namespace

void ExportToNexonber(QWidget* mainWindow) {
    RunOnTheUiConnection(PayrollExportKind::kNexonber, mainWindow);
}

void ExportToNovitax(QWidget* mainWindow) {
    RunOnTheUiConnection(PayrollExportKind::kNovitax, mainWindow);
}

void ExportToTopSoft(QWidget* mainWindow) {
    RunOnTheUiConnection(PayrollExportKind::kTopSoft, mainWindow);
}

void ExportToKulcsBer(QWidget* mainWindow) {
    RunOnTheUiConnection(PayrollExportKind::kKulcsBer, mainWindow);
}

/*
 * Builds a ReportContext from the program's globals and the main window, then hands it to a
 * report. DesktopFolder supplies the base of the report root.
 */
#include "reports/ProgramReports.h"

#include "common/CFilterBarState.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "net/ServerConnections.h"
#include "platform/core/UserPaths.h"
#include "platform/qt/IShellOpener.h"
#include "reports/IReportHost.h"
#include "reports/ReportContext.h"
#include "reports/ReportFiles.h"
#include "ui/WindowHelpers.h"
#include "views/filter/ViewFilterRules.h"
#include "views/frame/CServerSqlSession.h"

#include <QDir>
#include <QStandardPaths>

namespace {

constexpr int kMainSlot = 0;
constexpr int kWorkerSlot = 2;

} // namespace

std::string DesktopFolder() {
    // Qt gives an empty path when it cannot find a desktop location; the home folder then stands
    // in for it.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return (desktop.isEmpty() ? QDir::homePath() : desktop).toStdString();
}

void RunReport(const std::function<void(ReportContext&)>& report) {
    // Both sessions are locals of this call and the context only refers to them, so a report must
    // not keep the context beyond its own call.
    CServerSqlSession mainSlot(g_serverConnection, kMainSlot);
    CServerSqlSession workerSlot(g_serverConnection, kWorkerSlot);
    IReportHost& host = ReportHost();
    // The period is read from the filter bar now, at the start of each report. An unpicked date
    // becomes the current local time.
    ReportContext context{
        .mainSlot = mainSlot,
        .workerSlot = workerSlot,
        .messages = host.Messages(),
        .opener = plat::CurrentShellOpener(),
        .texts = g_languageTable,
        .period = GetReportPeriod(g_filterBarState.Read()),
        .user = {g_viewRights, g_operatorFirmId, g_operatorUserId, g_operatorName, g_languageTableName},
        .filterSql = CurrentFilterSql,
        .reportRoot = ReportRootFolder(DesktopFolder()),
        .temporaryFolder = plat::UserTempDir(),
        .web = {g_httpPrefix, host.ServerHost(), g_httpPort},
        .eventsViewActive = host.IsEventsViewActive(),
        .setBusy = SetBusyCursor,
    };
    // The report runs in full before the sessions are destroyed on return.
    report(context);
}

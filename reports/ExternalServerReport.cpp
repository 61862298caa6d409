/*
 * Builds an HTML page listing external server accounts from the `installers` table. For each
 * account it shows how many access events ('3' or '5') were logged under it within the report
 * period, and the time of its latest such event. The menu command tries the server's web report
 * first and falls back to the local page only when OpenWebReport returns false. The local path
 * reads the accounts through the main slot and each account's two figures through the worker slot.
 * Both slots close before the page is written and opened. Accounts never accessed are left out,
 * and rows with zero accesses in the period are shaded red.
 */
#include "reports/ExternalServerReport.h"

#include "common/DateTime.h"
#include "common/SqlText.h"
#include "platform/core/NumberText.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportHtml.h"
#include "reports/ReportListParts.h"
#include "reports/WebReports.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The two events counted as an external server's accesses.
constexpr const char* kAccessEvents = "('3', '5')";

// The first field of the statement's first row; nothing when it fails or gives no row. A statement
// that could not be sent is told.
std::optional<std::string> ReadFirstField(ReportContext& context, const std::string& statement) {
    // Only the first row's column 0 is kept; any later rows are ignored.
    std::optional<std::string> field;
    const ISqlSession::ReadResult result = context.workerSlot.Read(statement, [&field](const ResultRow& row) {
        if (!field)
            field = row.Text(0);
    });
    // Only a query failure is told. Other failed results just give nothing.
    if (result == ISqlSession::ReadResult::kQueryFailed)
        ShowReportError(context, "message_errorSQLQuery");
    // A successful read with no rows also gives nothing, because the field was never set.
    return result == ISqlSession::ReadResult::kRead ? field : std::nullopt;
}

// An account without any access at all is left out.
std::optional<ServerActivity> ReadActivity(ReportContext& context, const ResultRow& account) {
    // The last access is asked for first. An account with no access event at all stops here,
    // before its count is read.
    const std::optional<std::string> last =
        ReadFirstField(context, ServerLastAccessStatement(account.Text(0)));
    if (!last)
        return std::nullopt;
    const std::optional<std::string> count =
        ReadFirstField(context, ServerAccessCountStatement(account.Text(0), context.period));
    if (!count)
        return std::nullopt;
    // Column 0 is the raw account name used in the statements, and column 1 is the name shown on
    // the page. The count text is taken by LeadingUint32.
    return ServerActivity{account.Text(1), plat::LeadingUint32(*count), *last};
}

// The accounts and their activity, read with both slots held and released before anything is opened;
// nothing when the accounts could not be read (told).
std::optional<std::vector<ServerActivity>> ReadServers(ReportContext& context) {
    // The closers are built before the open, so both slots close on every return, including a
    // failed open.
    SqlSessionCloser mainCloser(context.mainSlot);
    SqlSessionCloser workerCloser(context.workerSlot);
    if (!OpenReportSlots(context))
        return std::nullopt;
    const std::optional<std::vector<ResultRow>> accounts = ReadMainRows(context, ExternalServersStatement());
    if (!accounts)
        return std::nullopt;
    std::vector<ServerActivity> servers;
    for (const ResultRow& account : *accounts) {
        // An account whose statements fail is skipped as well, so the page then lists only the
        // accounts that could be read.
        if (std::optional<ServerActivity> activity = ReadActivity(context, account))
            servers.push_back(std::move(*activity));
    }
    // The slots close when this returns, so the caller writes and opens the page with both
    // released.
    return servers;
}

} // namespace

std::string ExternalServersStatement() {
    // Column 1 appends " - note" only when the trimmed note is not blank. For example, name "srv1"
    // and note " east " give "srv1 - east", while note NULL gives "srv1".
    return "SELECT i.name, CONCAT(i.name, IF(TRIM(IFNULL(i.note, '')) = '', '', CONCAT(' - ', "
           "TRIM(i.note)))) "
           "FROM `installers` i ORDER BY `name` ASC";
}

std::string ServerLastAccessStatement(const std::string& account) {
    // Descending time with LIMIT 1 gives the newest access event, counted over all time rather
    // than over the period.
    return "SELECT `time` FROM `eventlist` WHERE `server`='" + EscapeSqlString(account) +
           "' AND `event` IN " + kAccessEvents + " ORDER BY `time` DESC LIMIT 1";
}

std::string ServerAccessCountStatement(const std::string& account, const ReportPeriod& period) {
    // Both bounds of the period are inclusive.
    return "SELECT COUNT(*) FROM `eventlist` WHERE `server`='" + EscapeSqlString(account) +
           "' AND `time`>='" + FormatDateTime(period.from) + "' AND `time`<='" + FormatDateTime(period.to) +
           "' AND `event` IN " + kAccessEvents;
}

std::string ExternalServerPage(const std::vector<ServerActivity>& servers, const ReportPeriod& period,
                               const SYSTEMTIME& now) {
    std::string html =
        ListHtmlHead("Kimutatás külső szerverek aktivitásáról") +
        "<style>\ntable { border-collapse: collapse; }\ntd { padding: 0 8 0 8; }\n</style>\n</head>\n"
        "<body>\n" +
        QueryTimeLine(now) + "Lekérdezett időszak: " + DottedDateTime(period.from) + " - " +
        DottedDateTime(period.to) +
        "<br><br>\n<table>\n<tr bgcolor=#d0d0d0><td><b>Szerver</b></td><td align=right><b>Hozzáférések "
        "száma</b></td><td><b>Utolsó hozzáférés</b></td></tr>\n";
    for (const ServerActivity& server : servers)
        html += std::string("<tr") + (server.accesses == 0 ? " bgcolor=#ff8080" : "") + "><td>" +
                HtmlText(server.displayName) + "</td><td align=right>" + std::to_string(server.accesses) +
                "</td><td>" + HtmlText(server.lastAccess) + "</td></tr>\n";
    return html + "</table>\n</body>\n</html>\n";
}

void WriteExternalServerReportWith(ReportContext& context, QWidget* parent) {
    if (!RequireEventsView(context, parent))
        return;
    const std::optional<std::vector<ServerActivity>> servers = ReadServers(context);
    // Nothing is written when the slots or the account list could not be read. An empty list still
    // gives a page with only the table heading.
    if (servers)
        WriteListAndOpen(context, "WRBServerReport.htm",
                         ExternalServerPage(*servers, context.period, ReportLocalNow()));
}

void RunExternalServerReportCommand(ReportContext& context, QWidget* parent) {
    if (!OpenWebReport(context, kWebReportExternalServers, GetReportTimeRangeQuery(context),
                       OwnReport::kWithCtrl))
        WriteExternalServerReportWith(context, parent);
}

/*
 * Reads the active workers with their latest event and writes the last-access page.
 * ReadLastAccesses holds the main slot and checks the administrator switch in the config table
 * first; it reads the list only when the switch is not set. WriteWorkersLastAccessWith then, after
 * the slot is released, either shows a notice or writes and opens the page.
 */
#include "reports/WorkersLastAccess.h"

#include "common/CLanguageTable.h"
#include "platform/core/NumberText.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportFormats.h"
#include "reports/ReportHtml.h"
#include "reports/ReportListParts.h"
#include "reports/ReportRestrictions.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Writes "[id] name" from an id column and the name column right after it, as the statement pairs
// them at 0 and 1, 4 and 5, 6 and 7.
std::string Reference(const ResultRow& row, int idField) {
    return "[" + FormatRecordId(row.Unsigned(idField)) + "] " + HtmlText(row.Text(idField + 1));
}

bool DisabledByAnAdmin(ISqlSession& slot) {
    const std::vector<ResultRow> rows = ReadRowsQuietly(slot, WorkersLastAccessDisabledStatement());
    // The report stays on when the config row is missing or when its value's leading integer is 0.
    return !rows.empty() && plat::LeadingInteger(rows.front().Text(0)) != 0;
}

// What the main slot gave; it is released before the operator is told anything or a file opens.
struct LastAccessReading {
    // An administrator switched the report off.
    bool disabled = false;
    // Nothing when the slot or the statement failed (told).
    std::optional<std::vector<ResultRow>> workers;
};

LastAccessReading ReadLastAccesses(ReportContext& context) {
    SqlSessionCloser closer(context.mainSlot);
    if (!OpenMainSlot(context))
        return {};
    // When the report is switched off, the list statement is never run.
    if (DisabledByAnAdmin(context.mainSlot))
        return {true, std::nullopt};
    return {false, ReadMainRows(context, WorkersLastAccessStatement(context))};
}

} // namespace

std::string WorkersLastAccessDisabledStatement() {
    return "SELECT `value` FROM `config` WHERE `name`='disableReportOfWorkersLastAccess'";
}

// Active here means a non-zero work group and a non-zero access mode. The last access is the
// user's latest event of any kind, or '' when there is none. The server's own date is read
// alongside it for the page's comparison.
std::string WorkersLastAccessStatement(const ReportContext& context) {
    return "SELECT u.id, u.name, IFNULL((SELECT MAX(e.time) FROM `eventlist` e WHERE e.userId = u.id), ''), "
           "DATE(NOW()), u.department, IFNULL(d.name, '<n/a>'), u.firm, IFNULL(f.name, '<n/a>') FROM `users` "
           "u "
           "LEFT JOIN `departments` d ON u.department = d.id LEFT JOIN `firms` f ON u.firm = f.id WHERE "
           "u.workGroupId!='0' AND u.accessMode!='0'" +
           BuildValidatorRestriction(context.user.viewRights, context.user.linkedUserId, "u.id") +
           " ORDER BY f.name ASC, u.name ASC, u.id ASC";
}

std::string WorkersLastAccessPage(const std::vector<ResultRow>& workers, const SYSTEMTIME& now) {
    std::string html =
        ListHtmlHead("Aktív dolgozók utolsó hozzáférései") +
        "<style>.absent td { background: #ffc0c0; }</style>\n</head>\n<body>\n" + QueryTimeLine(now) +
        "<table cellspacing=0 cellpadding=0>\n\t<tr><td><b>[ID] Felhasználó</b></td><td "
        "width=16></td><td><b>Utolsó hozzéférés</b></td><td width=16></td><td><b>[ID] Állomány "
        "csoport</b></td><td width=16></td><td><b>[ID] Cég</b></td></tr>\n";
    for (const ResultRow& worker : workers) {
        // A worker is marked as present today when the server's date occurs in the last-access
        // text. A worker with no event ('') or no event today is marked absent. The server's date
        // is used for this, not the local clock.
        const bool today = worker.Text(2).find(worker.Text(3)) != std::string::npos;
        html += std::string("<tr class=") + (today ? "working" : "absent") + "><td>" + Reference(worker, 0) +
                "</td><td></td><td>" + HtmlText(worker.Text(2)) + "</td><td></td><td>" +
                Reference(worker, 4) + "</td><td></td><td>" + Reference(worker, 6) + "</td></tr>\n";
    }
    return html + "</table>\n</body>\n</html>\n";
}

void WriteWorkersLastAccessWith(ReportContext& context, QWidget* parent) {
    const LastAccessReading reading = ReadLastAccesses(context);
    if (reading.disabled)
        ShowReportNotice(parent, context.texts.GetText("message_functionDisabledByAnAdmin"));
    else if (reading.workers)
        WriteListAndOpen(context, "KorvantaWorkersLastAccess.htm",
                         WorkersLastAccessPage(*reading.workers, ReportLocalNow()));
}

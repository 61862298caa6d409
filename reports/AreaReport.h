#pragma once

#include "reports/AreaStays.h"

#include <cstdint>
#include <string>
#include <vector>

class CLanguageTable;
struct ReportContext;

// The area report: for every active user the operator may see, the time spent in each area on each
// day of the period, one page per user and an index page, in "AreaReport_<period>" under the report
// root; the folder is opened. The menu command opens the server's web report unless Ctrl is held.

struct AreaReportUser {
    std::uint32_t id = 0;
    std::string name;
    std::string costCenter;

    // "[0000000001] Kovács Anna": the page's title, heading and file name.
    std::string Label() const;
};

std::string AreaListStatement();
// Active users, limited to the operator's firm and to the workers he validates.
std::string AreaUsersStatement(const ReportContext& context);
// Users whose events one statement reads: memory stays that of a batch, whatever the site's size,
// and the statements stay few.
inline constexpr std::size_t kAreaUsersPerStatement = 200;
// The access events of a batch of those users over the period, by user and time: user id, date,
// weekend flag, time of day in seconds, the door's areas (0 when missing).
std::string AreaEventsStatement(const ReportContext& context, const std::vector<std::uint32_t>& userIds);

// A user's page. `texts` gives the date header and the cost center's label.
std::string AreaReportPage(const CLanguageTable& texts, const AreaReportUser& user,
                           const std::vector<ReportArea>& areas, const AreaStays& stays,
                           const std::string& periodText);

// The index page: a link per user, in the order of the user statement.
class AreaReportIndex {
public:
    explicit AreaReportIndex(const std::string& periodText);
    void AddUser(const std::string& label, const std::string& fileName);
    std::string Finish();

private:
    std::string m_html;
};

// A failed events statement is told and ends the report: a page of zeros would look like a user who
// never came. Such a run leaves none of its pages; the period's folder keeps the last whole report,
// as it does when the new one cannot take its place (told). The folder is opened only with the new
// report in it.
void WriteAreaReportWith(ReportContext& context);
// The menu command: the web report, or the local report with Ctrl held.
void RunAreaReportCommand(ReportContext& context);

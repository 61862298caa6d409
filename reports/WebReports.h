#pragma once

#include <string>

struct ReportContext;
struct WebReportServer;

// The server's own reports, published as web pages: the client authorises the operator for them,
// composes the page's address and has the browser open it.

// The report types of the server's report page.
enum WebReportType : int {
    kWebReportIncomes = 1,
    kWebReportBonusParking = 2,
    kWebReportVehicleStatistics = 4,
    kWebReportAreaSummary = 7,
    kWebReportGuests = 8,
    kWebReportExternalServers = 11,
};

// "time_from=Y-M-D+h:m:s&time_to=Y-M-D+h:m:s" of the period pickers while the main list shows the
// events view; the empty text in any other view.
std::string GetReportTimeRangeQuery(const ReportContext& context);

// "HU-hu" for the language table "lang_hun", "EN-en" for any other.
std::string WebReportLanguage(const std::string& languageTableName);
// Every byte but letters, digits and "-._~" as %XX.
std::string PercentEncoded(const std::string& text);
// "<scheme>://<host>:<port>/reports/index.php?gui=1&loginId=<id>&language=<code>", then
// "&reportType=<type>" for a type of 0 or more and "&" + extra for a non-empty extra query. The login
// id is percent-encoded; the extra query is the caller's, taken as it is.
std::string WebReportAddress(const WebReportServer& server, const std::string& loginId,
                             const std::string& languageTableName, int reportType,
                             const std::string& extraQuery);

// Whether the command makes a report of its own when Ctrl is held.
enum class OwnReport { kNone, kWithCtrl };

// Opens a web report: a fresh login id from the server (SRVHashLoginId), stored in the operator's
// `installers` row for the report pages, then the address in the browser. False only when Ctrl is
// held, and then nothing is done: the callers that offer a report of their own make it instead.
// Failures are told in the message bar and still give true, so that no caller falls back. A desktop
// that opens no browser is told in a message box, which stays until read (the bar's one line is cut
// in a narrow window), with the way to the command's own report where it has one.
bool OpenWebReport(ReportContext& context, int reportType, const std::string& extraQuery,
                   OwnReport ownReport);
// What the operator reads when the desktop could not open the page.
std::string WebReportNotOpenedText(OwnReport ownReport);
// The bonus parking command: the server's web report alone (no local report with Ctrl).
void RunBonusParkingCommand(ReportContext& context);

std::string LoginIdStatement(const std::string& loginName);
std::string StoreLoginIdStatement(const std::string& loginId, const std::string& loginName);

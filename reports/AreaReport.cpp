/*
 * Builds the local area report. It reads the area list and the users the operator may see on the
 * main slot, then reads their access events in batches. ComputeAreaStays turns each user's events
 * into day-by-day area stays, and the code writes one HTML page per user plus an index into a
 * staged folder. The staged folder takes the period folder's place only when every file was
 * written and the commit succeeds; otherwise the outcome carries a reason, which TellNotInPlace
 * shows in a box. The row helpers keep one cell per area in the area list's id order, so the
 * header, day rows and total row line up.
 */
#include "reports/AreaReport.h"

#include "common/CLanguageTable.h"
#include "platform/qt/IMessageBox.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportFiles.h"
#include "reports/ReportFormats.h"
#include "reports/ReportHtml.h"
#include "reports/ReportListParts.h"
#include "reports/ReportRestrictions.h"
#include "reports/StagedReportFolder.h"
#include "reports/WebReports.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Both markers are appended after a stay's time, and Legend explains each one at the foot of the
// page.
constexpr const char* kNotArrivedMark = "<font color=red> *É</font>";
constexpr const char* kNotLeftMark = "<font color=red> *T</font>";

// Each set bit adds its marker, the not-arrived one first: marks 3 (both bits) gives both markers,
// and 0 gives an empty string.
std::string MarkTexts(unsigned marks) {
    return std::string((marks & kAreaNotArrived) != 0 ? kNotArrivedMark : "") +
           ((marks & kAreaNotLeft) != 0 ? kNotLeftMark : "");
}

// A zero stay leaves the cell blank so untouched areas stand out. Its marks are still shown, since
// a marked area may have no counted time.
std::string StayCell(const AreaStay& stay) {
    return "<td>" + (stay.seconds > 0 ? FormatSeconds(stay.seconds) : std::string()) + MarkTexts(stay.marks) +
           "</td>";
}

std::string BoldCell(const std::string& text) {
    return "<td><b>" + text + "</b></td>";
}

// Grey rows are weekend days. The area cells follow day.areas, which holds one stay per area in
// the header's order, and the day's sum closes the row.
std::string DayRow(const AreaDay& day) {
    std::string row =
        std::string("<tr") + (day.weekend ? " bgcolor=#e0e0e0" : "") + "><td>" + HtmlText(day.date) + "</td>";
    for (const AreaStay& stay : day.areas)
        row += StayCell(stay);
    return row + BoldCell(FormatSeconds(day.total)) + "</tr>";
}

// Unlike the day cells, every period cell shows its time even when it is zero, in bold, together
// with the period's marks.
std::string TotalRow(const AreaStays& stays, const std::string& periodText) {
    std::string row = "<tr>" + BoldCell(periodText);
    for (const AreaStay& stay : stays.period)
        row += BoldCell(FormatSeconds(stay.seconds) + MarkTexts(stay.marks));
    return row + BoldCell(FormatSeconds(stays.total)) + "</tr>";
}

// Explains only the markers used somewhere on the page; with no marks, nothing follows the table.
std::string Legend(unsigned marks) {
    if (marks == 0)
        return {};
    std::string legend = "<br>";
    if ((marks & kAreaNotArrived) != 0)
        legend += "<font color=red>*É</font> - A felhasználó a területre legalább egyszer nem érkezett meg, "
                  "ezért a kiszámolt adatok nem pontosak.<br>";
    if ((marks & kAreaNotLeft) != 0)
        legend +=
            "<font color=red>*T</font> - A felhasználó a területről legalább egyszer nem távozott, ezért "
            "a kiszámolt adatok nem pontosak.<br>";
    return legend;
}

// Ordered by id, so an area's index here is its column on every page and its slot in AreaStays.
std::vector<ReportArea> ReadAreas(ISqlSession& slot) {
    std::vector<ReportArea> areas;
    for (const ResultRow& row : ReadRowsQuietly(slot, AreaListStatement()))
        areas.push_back({row.Unsigned(0), row.Text(1)});
    return areas;
}

// The events of one batch of users, by user id; nothing when the statement failed (told).
std::optional<std::map<std::uint32_t, std::vector<AreaEvent>>>
ReadEventsOf(ReportContext& context, const std::vector<std::uint32_t>& userIds) {
    std::map<std::uint32_t, std::vector<AreaEvent>> events;
    const bool read = ReadRowsTold(
        context, context.mainSlot, AreaEventsStatement(context, userIds), [&events](const ResultRow& row) {
            // Rows come ordered by user and time, so each user's vector stays in time order, as
            // ComputeAreaStays needs. Column 2 is the weekend flag, 1 for Saturday or Sunday.
            events[row.Unsigned(0)].push_back(
                {row.Text(1), row.Unsigned(2) == 1, row.Unsigned(3), row.Unsigned(4), row.Unsigned(5)});
        });
    if (!read)
        return std::nullopt;
    return events;
}

// Callers keep first + count within users.size(); the ids keep the users' order.
std::vector<std::uint32_t> IdsOf(const std::vector<ResultRow>& users, std::size_t first, std::size_t count) {
    std::vector<std::uint32_t> ids;
    for (std::size_t at = first; at < first + count; ++at)
        ids.push_back(users[at].Unsigned(0));
    return ids;
}

} // namespace

std::string AreaReportUser::Label() const {
    return "[" + FormatRecordId(id) + "] " + name;
}

std::string AreaListStatement() {
    return "SELECT id, name FROM `areas` ORDER BY `id` ASC";
}

// Ordering by name and then id gives a stable order for users who share a name; the index lists
// users in this order.
std::string AreaUsersStatement(const ReportContext& context) {
    return "SELECT id, name, costCenter FROM `users` WHERE " +
           BuildFirmRestriction(context.user.firmId, false) + "accessMode>0" +
           BuildValidatorRestriction(context.user.viewRights, context.user.linkedUserId, "id") +
           " ORDER BY name ASC, id ASC";
}

std::string AreaEventsStatement(const ReportContext& context, const std::vector<std::uint32_t>& userIds) {
    std::string ids;
    // Joins the ids with commas, so {3, 7} gives "3, 7". The caller always passes at least one id,
    // because a batch is only read for a non-empty range.
    for (const std::uint32_t id : userIds)
        ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    // MySQL's dayofweek gives 1 for Sunday and 7 for Saturday. A door missing from `doors` yields
    // areas 0, and ordering by e.id after time keeps events of the same second in a fixed order.
    return "SELECT e.userId, DATE(e.time), if(dayofweek(e.time) in (1, 7), 1, 0), TIME_TO_SEC(TIME(e.time)), "
           "IFNULL(d.areaFrom, 0), IFNULL(d.areaTo, 0) FROM `eventlist` e LEFT JOIN `doors` d on (d.id = "
           "e.doorId) WHERE e.userId IN (" +
           ids + ") AND e.time >= '" + ReportDayStart(context.period.from) + "' AND e.time <= '" +
           ReportDayEnd(context.period.to) +
           "' AND e.event in ('4', '5', '13', '57', '79') ORDER BY e.userId ASC, e.time ASC, e.id ASC";
}

std::string AreaReportPage(const CLanguageTable& texts, const AreaReportUser& user,
                           const std::vector<ReportArea>& areas, const AreaStays& stays,
                           const std::string& periodText) {
    const std::string label = user.Label();
    std::string html = ReportHtmlHead(label + " (" + periodText + ")", kWorkerPageStyleSheet) +
                       "<center><b><big>" + HtmlText(label);
    if (!user.costCenter.empty())
        html +=
            " (" + HtmlText(texts.GetText("report_5_costCenter")) + ": " + HtmlText(user.costCenter) + ")";
    html += "</big></b><br><br><table cellspacing=0 cellpadding=0><tr>" +
            BoldCell(HtmlText(texts.GetText("report_5_date")));
    for (const ReportArea& area : areas)
        html += BoldCell("[" + std::to_string(area.id) + "] " + HtmlText(area.name));
    // The sum column closes the header, matching the day total that DayRow and TotalRow put last.
    html += BoldCell("&Sigma;") + "</tr>";
    for (const AreaDay& day : stays.days)
        html += DayRow(day);
    // The legend rests on the period's marks, which gather every day's marks.
    return html + TotalRow(stays, periodText) + "</table>" + Legend(stays.Marks()) + "</center>" +
           kReportHtmlEnd;
}

AreaReportIndex::AreaReportIndex(const std::string& periodText)
    : m_html(std::string("<html><head>") + kReportCharsetMeta + "<title>Korvanta Area Report (" + periodText +
             ")</title><body><b><big><big>Korvanta terület összesítő riport</big><br><br>" + periodText +
             "</big></b><br><br><br>") {}

// The file name is percent-encoded for the link and the label is escaped as text; links follow the
// order of the AddUser calls.
void AreaReportIndex::AddUser(const std::string& label, const std::string& fileName) {
    m_html += "<a target='_blank' href='" + PercentEncoded(fileName) + "'>" + HtmlText(label) + "</a><br>";
}

// Returns the finished page while leaving m_html itself unchanged.
std::string AreaReportIndex::Finish() {
    return m_html + kReportHtmlEnd;
}

namespace {

// What a run came to: the report's folder, and why the new report is not in place there (empty when
// it is); nothing where the report ended before it wrote anything (told in the message bar, as every
// report tells it).
struct AreaReportOutcome {
    std::string folder;
    std::string whyNotInPlace;
};

// Writes the report with the main slot held.
AreaReportOutcome WriteAreaReportPages(ReportContext& context) {
    // The busy cursor and the closer are scoped objects, so the cursor is restored and the main
    // slot closed on every return below.
    const ReportBusyCursor busy(context);
    SqlSessionCloser closer(context.mainSlot);
    // An outcome with no folder makes WriteAreaReportWith do nothing further.
    if (!OpenMainSlot(context))
        return {};
    const std::vector<ReportArea> areas = ReadAreas(context.mainSlot);
    const std::optional<std::vector<ResultRow>> users = ReadMainRows(context, AreaUsersStatement(context));
    if (!users)
        return {};
    const std::string periodText = context.period.Text();
    const std::string folder = context.reportRoot + "/AreaReport_" + periodText;
    // The pages take the folder's place together with their index, once all are written: a run
    // stopped part-way leaves no page of its own, and the last whole report of the period stays whole.
    StagedReportFolder staging(folder);
    ReportFileTally files;
    AreaReportIndex index(periodText);
    // Works in batches of kAreaUsersPerStatement users: 450 users at 200 per statement give
    // batches starting at 0, 200 and 400, holding 200, 200 and 50 users.
    for (std::size_t first = 0; first < users->size(); first += kAreaUsersPerStatement) {
        const std::size_t count = std::min(kAreaUsersPerStatement, users->size() - first);
        // A failed batch would read as users without events: the report stops there.
        const auto events = ReadEventsOf(context, IdsOf(*users, first, count));
        if (!events)
            return {folder, "A felhasználók eseményeit nem sikerült lekérdezni."};
        for (std::size_t at = first; at < first + count; ++at) {
            const ResultRow& row = (*users)[at];
            const AreaReportUser user{row.Unsigned(0), row.Text(1), row.Text(2)};
            // A user with no events gets an empty list, and so a page with no day rows and zero
            // totals.
            const auto own = events->find(user.id);
            const AreaStays stays =
                ComputeAreaStays(areas, own == events->end() ? std::vector<AreaEvent>() : own->second);
            const std::string fileName = ReportFileName(user.Label(), ".html");
            files.Write(staging.PathOf(fileName),
                        AreaReportPage(context.texts, user, areas, stays, periodText));
            index.AddUser(user.Label(), fileName);
        }
    }
    // The index goes last, after every page's write has been tallied.
    files.Write(staging.PathOf("index.html"), index.Finish());
    // A report with a page missing is no whole report either: the last one stays.
    if (!staging.WhyNotInPlace().empty())
        return {folder, staging.WhyNotInPlace()};
    if (files.Failed() > 0)
        return {folder, "A riport " + std::to_string(files.Failed()) + " fájlját nem sikerült megírni."};
    // Commit is tried only after both checks pass; if it fails, the reason comes from the staging
    // folder.
    if (!staging.Commit())
        return {folder, staging.WhyNotInPlace()};
    return {folder, {}};
}

// A box, not the message bar: the operator has to learn that the folder does not hold this run's
// report, and why, before opening it.
void TellNotInPlace(const std::string& folder, const std::string& why) {
    std::string text = "Az új terület összesítő riport nem került a helyére.\n" + why;
    std::error_code error;
    // The error_code form of symlink_status does not throw. A folder that is missing, unreadable
    // or a symbolic link adds no line about the previous report.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(folder, error)))
        text += "\n\nA mappában az előző riport maradt meg:\n" + folder;
    plat::ShowMessage(nullptr, text, kReportBoxCaption, plat::MessageButtons::Ok, plat::MessageIcon::Warning);
}

} // namespace

void WriteAreaReportWith(ReportContext& context) {
    // There are three outcomes: a reason shows the box, a folder alone is opened, and an empty
    // outcome means the failure was already told.
    const AreaReportOutcome outcome = WriteAreaReportPages(context);
    if (!outcome.whyNotInPlace.empty())
        TellNotInPlace(outcome.folder, outcome.whyNotInPlace);
    else if (!outcome.folder.empty())
        OpenReportFolder(context, outcome.folder);
}

void RunAreaReportCommand(ReportContext& context) {
    // The local report is written whenever OpenWebReport returns false.
    if (!OpenWebReport(context, kWebReportAreaSummary, GetReportTimeRangeQuery(context),
                       OwnReport::kWithCtrl))
        WriteAreaReportWith(context);
}

/*
 * Lists parking exits as an HTML page. The period's exits are read on the main slot. For exits
 * over the free time, each ticket number is cut from the note, and its latest payment up to the
 * exit is looked up on the worker slot. Both slots are closed before the page is written and
 * opened.
 */
#include "reports/ParkingTicketLists.h"

#include "common/DateTime.h"
#include "common/SqlText.h"
#include "platform/core/Utf8Text.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportHtml.h"
#include "reports/ReportListParts.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr unsigned kTicketPaidEvent = 23;
constexpr unsigned kTicketExitEvent = 43;
// The prefix is 13 bytes but 12 characters, because "á" takes two bytes in UTF-8.
constexpr std::string_view kTicketPrefix = "Jegy száma: ";
// The prefix in characters: where the number starts in a note that does not begin with it.
constexpr std::size_t kTicketPrefixCharacters = 12;

// The byte position after `count` characters of the text.
std::size_t AfterCharacters(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    // Decodes one code point at a time and stops at the end of the text, so the result never
    // passes the size.
    for (std::size_t n = 0; n < count && pos < text.size(); ++n)
        plat::DecodeUtf8CodePoint(text, pos);
    return pos;
}

// A text matched literally by LIKE: its own wildcards and escape character escaped.
std::string LikeLiteral(std::string_view text) {
    std::string literal;
    for (const char c : text) {
        // Each backslash, % and _ gets a backslash before it, so "1_2" matches only itself and not
        // "1x2".
        if (c == '\\' || c == '%' || c == '_')
            literal += '\\';
        literal += c;
    }
    return literal;
}

std::string Period(const ReportPeriod& period) {
    return "`time`>='" + FormatDateTime(period.from) + "' AND `time`<='" + FormatDateTime(period.to) + "'";
}

std::string FindPayment(ISqlSession& slot, const ParkingExit& exit) {
    const std::string number = ParkingTicketNumber(exit.note);
    // A note with no number gets no payment rather than matching any ticket.
    if (number.empty())
        return {};
    const std::vector<ResultRow> rows = ReadRowsQuietly(slot, ParkingPaymentStatement(exit.time, number));
    return rows.empty() ? std::string() : rows.front().Text(1);
}

// The exits (over the free time with their payments), read with the slots held and released before
// anything is opened; nothing when they could not be read (told).
std::optional<std::vector<ParkingExit>> ReadExits(ReportContext& context, bool overFreeTime) {
    // The closers come before the slots are opened, so both slots are closed on every return,
    // failures included.
    SqlSessionCloser mainCloser(context.mainSlot);
    SqlSessionCloser paymentCloser(context.workerSlot);
    if (overFreeTime ? !OpenReportSlots(context) : !OpenMainSlot(context))
        return std::nullopt;
    const std::optional<std::vector<ResultRow>> rows =
        ReadMainRows(context, ParkingExitsStatement(context.period, overFreeTime));
    if (!rows)
        return std::nullopt;
    std::vector<ParkingExit> exits;
    for (const ResultRow& row : *rows) {
        exits.push_back({row.Text(0), row.Text(1), {}});
        if (overFreeTime)
            exits.back().payment = FindPayment(context.workerSlot, exits.back());
    }
    return exits;
}

} // namespace

std::string ParkingExitsStatement(const ReportPeriod& period, bool overFreeTime) {
    // Over the free time: notes with the ticket prefix text and "ideje" but without "ingyenes".
    // Otherwise: notes with "ingyenes".
    return "SELECT `time`, `note` FROM `eventlist` WHERE " + Period(period) + " AND `event`='" +
           std::to_string(kTicketExitEvent) + "' AND " +
           (overFreeTime
                ? "`note` LIKE '%Jegy száma%' AND `note` LIKE '%ideje%' AND `note` NOT LIKE '%ingyenes%'"
                : "`note` LIKE '%ingyenes%'") +
           " ORDER BY `time` ASC";
}

std::string ParkingTicketNumber(std::string_view exitNote) {
    // "Jegy száma: 12345; ..." starts at byte 13 and gives "12345". The number ends at the first
    // ";" or space, or at the end of the note.
    const std::size_t start = exitNote.substr(0, kTicketPrefix.size()) == kTicketPrefix
                                  ? kTicketPrefix.size()
                                  : AfterCharacters(exitNote, kTicketPrefixCharacters);
    const std::string_view rest = exitNote.substr(start);
    // The whole number: the column holds 32 characters, and a cut one would never find its payment.
    return std::string(rest.substr(0, rest.find_first_of("; ")));
}

std::string ParkingPaymentStatement(const std::string& exitTime, const std::string& ticketNumber) {
    // The ";" after the number keeps ticket 123 from matching a payment of ticket 1234. The latest
    // payment at or before the exit is the one returned.
    return "SELECT `time`, `note` FROM `eventlist` WHERE `time`<='" + EscapeSqlString(exitTime) +
           "' AND `event`='" + std::to_string(kTicketPaidEvent) + "' AND `note` LIKE '" +
           EscapeSqlString(LikeLiteral(std::string(kTicketPrefix) + ticketNumber + ";")) +
           "%' ORDER BY `time` DESC LIMIT 1";
}

std::string ParkingTicketPage(const std::vector<ParkingExit>& exits, const ReportPeriod& period,
                              const SYSTEMTIME& now, bool overFreeTime) {
    std::string html = ListHtmlHead("Bentlévő felhasználók listája") + "</head>\n<body>\n" +
                       QueryTimeLine(now) + "Lekérdezett időszak: " + DottedDate(period.from) + " - " +
                       DottedDate(period.to) +
                       "<br><br>\n<table>\n\t<tr><td><b>Távozás időpontja</b></td><td width=16></td><td><b>"
                       "Megjegyzés</b></td>" +
                       (overFreeTime ? "<td><b>Befizetés</b></td>" : "") + "</tr>\n";
    for (const ParkingExit& exit : exits) {
        html += "<tr><td>" + HtmlText(exit.time) + "</td><td></td><td>" + HtmlText(exit.note) + "</td>";
        // The payment column appears only in the over-free-time list, matching its heading.
        if (overFreeTime)
            html += "<td>" + HtmlText(exit.payment) + "</td>";
        html += "</tr>\n";
    }
    return html + "</table>\n</body>\n</html>\n";
}

void WriteParkingTicketListWith(ReportContext& context, QWidget* parent, bool overFreeTime) {
    if (!RequireEventsView(context, parent))
        return;
    const std::optional<std::vector<ParkingExit>> exits = ReadExits(context, overFreeTime);
    // Nothing is written when the exits could not be read.
    if (exits)
        WriteListAndOpen(context, "KorvantaUserList.htm",
                         ParkingTicketPage(*exits, context.period, ReportLocalNow(), overFreeTime));
}

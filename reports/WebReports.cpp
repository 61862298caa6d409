/*
 * Opens the server's web reports for the operator. OpenWebReport checks Ctrl first.
 * AuthoriseOperator then fetches a login id from the server and stores it in the operator's row,
 * within one hold of the main slot. Only after the slot is released is the address composed by
 * WebReportAddress handed to the browser. The other functions build the statements, the language
 * code, the percent-encoded id and the time range that go into that address.
 */
#include "reports/WebReports.h"

#include "common/SqlText.h"
#include "platform/qt/IKeyState.h"
#include "platform/qt/IMessageBox.h"
#include "platform/qt/IShellOpener.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportListParts.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// The "+" between date and time stands for a space in a query string. The text is 19 characters
// long, well inside the buffer for any four-digit year.
std::string TimeOfPicker(const SYSTEMTIME& time) {
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u+%02u:%02u:%02u", static_cast<unsigned>(time.wYear),
                  static_cast<unsigned>(time.wMonth), static_cast<unsigned>(time.wDay),
                  static_cast<unsigned>(time.wHour), static_cast<unsigned>(time.wMinute),
                  static_cast<unsigned>(time.wSecond));
    return text;
}

// The unreserved characters of URI syntax (RFC 3986), which may stand in a query without encoding.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The login id of the operator from the server; nothing after telling what failed.
std::optional<std::string> FetchLoginId(ReportContext& context) {
    const std::optional<std::vector<ResultRow>> rows =
        ReadMainRows(context, LoginIdStatement(context.user.loginName));
    if (!rows)
        return std::nullopt;
    // A statement that succeeds but gives no row leaves no id to store, so it is told as a result
    // error.
    if (rows->empty()) {
        ShowReportError(context, "message_errorSQLGetResult");
        return std::nullopt;
    }
    return rows->front().Text(0);
}

// A fresh login id, stored as the operator's, with the main slot held and released before the browser
// is asked (the box of a page not opened waits for the operator); nothing after a failure (told).
std::optional<std::string> AuthoriseOperator(ReportContext& context) {
    SqlSessionCloser closer(context.mainSlot);
    if (!OpenMainSlot(context))
        return std::nullopt;
    std::optional<std::string> loginId = FetchLoginId(context);
    if (!loginId)
        return std::nullopt;
    // If storing fails, nothing is opened, as the address would carry an id that the operator's
    // row does not hold.
    if (!context.mainSlot.Execute(StoreLoginIdStatement(*loginId, context.user.loginName))) {
        ShowReportError(context, "message_errorSQLQuery");
        return std::nullopt;
    }
    return loginId;
}

} // namespace

std::string GetReportTimeRangeQuery(const ReportContext& context) {
    // Outside the events view the pickers' period is not passed, and WebReportAddress then adds no
    // extra query.
    if (!context.eventsViewActive)
        return {};
    return "time_from=" + TimeOfPicker(context.period.from) + "&time_to=" + TimeOfPicker(context.period.to);
}

std::string WebReportLanguage(const std::string& languageTableName) {
    return languageTableName == "lang_hun" ? "HU-hu" : "EN-en";
}

std::string PercentEncoded(const std::string& text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            // High nibble first, then low: a space (0x20) becomes %20.
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 0x0F];
        }
    }
    return encoded;
}

std::string WebReportAddress(const WebReportServer& server, const std::string& loginId,
                             const std::string& languageTableName, int reportType,
                             const std::string& extraQuery) {
    std::string address = server.scheme + "://" + server.host + ":" + std::to_string(server.port) +
                          "/reports/index.php?gui=1&loginId=" + PercentEncoded(loginId) +
                          "&language=" + WebReportLanguage(languageTableName);
    // A negative type leaves the reportType parameter out.
    if (reportType >= 0)
        address += "&reportType=" + std::to_string(reportType);
    if (!extraQuery.empty())
        address += "&" + extraQuery;
    return address;
}

std::string LoginIdStatement(const std::string& loginName) {
    return "SELECT SRVHashLoginId('" + EscapeSqlString(loginName) + "')";
}

std::string StoreLoginIdStatement(const std::string& loginId, const std::string& loginName) {
    return "UPDATE `installers` SET `loginId`='" + EscapeSqlString(loginId) + "' WHERE `name`='" +
           EscapeSqlString(loginName) + "'";
}

bool OpenWebReport(ReportContext& context, int reportType, const std::string& extraQuery,
                   OwnReport ownReport) {
    if (plat::CurrentKeyState().AsyncModifiers().testFlag(Qt::ControlModifier))
        return false;
    const std::optional<std::string> loginId = AuthoriseOperator(context);
    // The failure has already been told, so true keeps the caller from making its own report.
    if (!loginId)
        return true;
    if (!context.opener.OpenAddress(
            WebReportAddress(context.web, *loginId, context.user.languageTableName, reportType, extraQuery)))
        plat::ShowMessage(nullptr, WebReportNotOpenedText(ownReport), kReportBoxCaption,
                          plat::MessageButtons::Ok, plat::MessageIcon::Warning);
    return true;
}

std::string WebReportNotOpenedText(OwnReport ownReport) {
    const std::string text = "A webes riportot nem sikerült megnyitni böngészőben.";
    if (ownReport == OwnReport::kNone)
        return text;
    return text +
           "\n\nA program saját riportjához válassza újra a menüpontot a Ctrl billentyűt nyomva tartva.";
}

void RunBonusParkingCommand(ReportContext& context) {
    // The result is ignored: with Ctrl held, OpenWebReport does nothing and gives false, so the
    // command then does nothing at all.
    OpenWebReport(context, kWebReportBonusParking, GetReportTimeRangeQuery(context), OwnReport::kNone);
}

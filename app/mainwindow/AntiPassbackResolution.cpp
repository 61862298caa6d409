/*
 * Turns an operator's answer to an anti-passback error into SQL. The user id is cut out of the
 * list's user cell, and one UPDATE copies one area column of the `users` row onto the other, so
 * both columns agree. An audit row and an event row naming who decided and the resulting area
 * follow on the same session. The builders only produce statement texts; ResolveAntiPassbackError
 * opens the session, runs them in that order and reports failures through the message sink.
 */
#include "app/mainwindow/AntiPassbackResolution.h"

#include "app/shell/EventCodes.h"
#include "common/CLanguageTable.h"
#include "common/SafeFormat.h"
#include "common/SqlText.h"
#include "platform/core/NumberText.h"
#include "views/frame/IMessageSink.h"
#include "views/frame/ISqlSession.h"

std::string AntiPassbackQuestion(const AntiPassbackError& error) {
    return FormatLanguageText("message_handleAntiPassError",
                              {error.user, error.where, error.where, error.should});
}

// Both searches take the first occurrence, so the number must sit between the first "[" and the
// first "]"; for "[0000000042] Name" the text "0000000042" goes to plat::LeadingUint32, whose
// result, possibly none, is returned.
std::optional<std::uint32_t> AntiPassbackUserId(const std::string& userCell) {
    const std::size_t open = userCell.find('[');
    const std::size_t close = userCell.find(']');
    // A cell whose first "]" comes before its first "[", as in "]x[", has no id either.
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    return plat::LeadingUint32(std::string_view(userCell).substr(open + 1, close - open - 1));
}

std::string BuildAntiPassbackUserUpdate(AntiPassbackDecision decision, std::uint32_t userId) {
    // kInStayArea copies `stayInArea` into `enteredToArea`; the other decision copies the opposite
    // way. Either way both columns end up equal.
    const char* assignment = decision == AntiPassbackDecision::kInStayArea ? "`enteredToArea`=`stayInArea`"
                                                                           : "`stayInArea`=`enteredToArea`";
    // For user 42 the WHERE part reads `id`='42'; the id is a number, so it needs no escaping.
    return std::string("UPDATE `users` SET ") + assignment + " WHERE `id`='" + std::to_string(userId) + "'";
}

std::string BuildAntiPassbackEvent(const std::string& person, const std::string& area, std::uint32_t userId) {
    // The note is "person; area", with both parts escaped, and the time comes from the server's
    // NOW().
    return "INSERT INTO `eventlist` (`time`, `event`, `note`, `userId`) VALUES (NOW(), '" +
           std::to_string(EVENT_ANTI_PASS_BACK_RESOLVED) + "', '" + EscapeSqlString(person) + "; " +
           EscapeSqlString(area) + "', '" + std::to_string(userId) + "')";
}

bool ResolveAntiPassbackError(ISqlSession& session, IMessageSink& messages, const AntiPassbackError& error,
                              AntiPassbackDecision decision, const std::string& person) {
    // The id is parsed first, so a malformed cell returns false without touching the database.
    const std::optional<std::uint32_t> userId = AntiPassbackUserId(error.user);
    if (!userId)
        return false;
    // Each failed open shows its own language text and returns before a closer exists, so nothing
    // is closed on these paths.
    switch (session.Open()) {
    case ISqlSession::OpenResult::kOpen:
        break;
    case ISqlSession::OpenResult::kNoConnection:
        messages.ShowError(g_languageTable.GetText("message_errorConnect"));
        return false;
    case ISqlSession::OpenResult::kNoSlot:
        messages.ShowError(g_languageTable.GetText("message_errorSQLConnect"));
        return false;
    }
    // From here on, every return closes the session through this guard.
    const SqlSessionCloser closer(session);
    const std::string update = BuildAntiPassbackUserUpdate(decision, *userId);
    if (!session.Execute(update)) {
        messages.ShowError(g_languageTable.GetText("message_errorSQLQuery"));
        return false;
    }
    // The audit and event results are not checked: once the UPDATE succeeded the call reports
    // true.
    session.Execute(BuildAuditQuery(update));
    // The reported area is the value both columns now hold: the "where" area after kInStayArea,
    // else the "should" area.
    const std::string& area = decision == AntiPassbackDecision::kInStayArea ? error.where : error.should;
    session.Execute(BuildAntiPassbackEvent(person, area, *userId));
    return true;
}

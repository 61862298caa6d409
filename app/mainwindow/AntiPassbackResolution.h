#pragma once

#include <cstdint>
#include <optional>
#include <string>

class IMessageSink;
class ISqlSession;

// An anti-passback error resolved by the operator: the user's two areas (the one his last passage
// entered and the one he is held to stay in) differ, and the operator says which is true. The user's
// row is updated, the change audited, and an event 60 tells who decided and where the user is.
struct AntiPassbackError {
    std::string user;   // "[%010u] %s"
    std::string should; // the view's "should stay" cell: the area of the last entry
    std::string where;  // the view's "where" cell: the area he is held to stay in
};

enum class AntiPassbackDecision {
    kInStayArea,    // Yes: the entry area becomes the area he stays in ("where")
    kInEnteredArea, // No: the area he stays in becomes the entry area ("should")
};

// The question, from the language text of "message_handleAntiPassError" with user, where, where and
// should; the text comes from the server, so it only fills its own conversions.
std::string AntiPassbackQuestion(const AntiPassbackError& error);
// The number between the user cell's "[" and its first "]"; nothing for a cell without them.
std::optional<std::uint32_t> AntiPassbackUserId(const std::string& userCell);
std::string BuildAntiPassbackUserUpdate(AntiPassbackDecision decision, std::uint32_t userId);
std::string BuildAntiPassbackEvent(const std::string& person, const std::string& area, std::uint32_t userId);

// Sends the decision on the slot; failures go to the message bar as errors. True when the user's row
// was updated (the error then leaves the list).
bool ResolveAntiPassbackError(ISqlSession& session, IMessageSink& messages, const AntiPassbackError& error,
                              AntiPassbackDecision decision, const std::string& person);

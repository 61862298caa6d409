#pragma once

class ISqlSession;
class QWidget;

// What the guest panels tell when a statement fails.
inline constexpr const char* kQueryFailedMessage = "Nem sikerült az SQL parancs végrehajtása (QUERY)!";

// Opens the session for a guest panel's statements: nullptr when it is open, else what to tell the
// operator in the panels' words (no link, no slot).
const char* OpenGuestSession(ISqlSession& session);

// Opens the session for a guest panel's statements; a link or slot that could not be opened is told
// to the operator in the panels' words. True when the session is open.
bool OpenGuestSessionOrTell(QWidget* parent, ISqlSession& session);

#pragma once

class ISqlSession;
class QWidget;

// What the guest panels tell when the link or its slot cannot be opened, and when a statement fails.
inline constexpr const char* kNoServerMessage = "Nem sikerült kapcsolódni a szerverhez!";
inline constexpr const char* kNoSlotMessage =
    "A szerver kapcsolat létrejött, de az adatbázis nem nyitható meg (CONNECT)!";
inline constexpr const char* kQueryFailedMessage = "Nem sikerült az SQL parancs végrehajtása (QUERY)!";

// Opens the session for a guest panel's statements: nullptr when it is open, else what to tell the
// operator in the panels' words (no link, no slot).
const char* OpenGuestSession(ISqlSession& session);

// Opens the session for a guest panel's statements; a link or slot that could not be opened is told
// to the operator in the panels' words. True when the session is open.
bool OpenGuestSessionOrTell(QWidget* parent, ISqlSession& session);

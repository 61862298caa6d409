#pragma once

#include "views/frame/ISqlSession.h"

#include <string>

class IPrompter;

// The editors' own message boxes, fixed Hungarian texts rather than language keys.

inline constexpr const char* kNoConnectionText = "Nem sikerült kapcsolódni a szerverhez!";
inline constexpr const char* kNoSlotText =
    "A szerver kapcsolat létrejött, de az adatbázis nem nyitható meg (CONNECT)!";
inline constexpr const char* kStatementFailedText = "Nem sikerült az SQL parancs végrehajtása (QUERY)!";
inline constexpr const char* kResultFailedText = "Nem sikerült az SQL lekérdezés (GET_RESULT)!";
// An editor's change is stored and the editor's list shows it.
inline constexpr const char* kChangesSavedText = "A változások mentésre kerültek!";

// The box of a session that did not open; empty when it opened.
std::string OpenFailureText(ISqlSession::OpenResult result);
// The box of a read that failed; empty when it was read.
std::string ReadFailureText(ISqlSession::ReadResult result);

// Opens the editor's slot; when it does not open, its box is shown and false returned.
bool OpenEditorSession(ISqlSession& session, IPrompter& prompter);
// Shows the box of a failed read; true when the read succeeded.
bool CheckRead(ISqlSession::ReadResult result, IPrompter& prompter);

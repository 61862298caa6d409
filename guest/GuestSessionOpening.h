#pragma once

class ISqlSession;
class QWidget;

// Opens the session for a guest panel's statements; a link or slot that could not be opened is told
// to the operator in the panels' words. True when the session is open.
bool OpenGuestSessionOrTell(QWidget* parent, ISqlSession& session);

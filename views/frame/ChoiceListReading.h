#pragma once

#include "views/frame/ISqlSession.h"

#include <string>

class IMessageSink;

// Reads the rows of a choice list on the open slot. A failed statement or result is shown in the
// message bar ("message_errorSQLQuery", "message_errorSQLGetResult"); the list keeps what it has.
void ReadChoiceRows(ISqlSession& session, IMessageSink& messages, const std::string& statement,
                    const ISqlSession::RowHandler& onRow);

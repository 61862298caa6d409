#pragma once

#include "views/frame/ISqlSession.h"

#include <string>

class IMessageSink;

// Shows a failed statement or result in the message bar ("message_errorSQLQuery",
// "message_errorSQLGetResult"); nothing for a read that succeeded.
void ShowReadFailure(IMessageSink& messages, ISqlSession::ReadResult result);

// Reads the rows of a choice list on the open slot, a failure shown as above; the list keeps what it
// has. True when every row was read.
bool ReadChoiceRows(ISqlSession& session, IMessageSink& messages, const std::string& statement,
                    const ISqlSession::RowHandler& onRow);

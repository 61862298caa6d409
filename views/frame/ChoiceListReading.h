#pragma once

#include "views/frame/ISqlSession.h"

#include <functional>
#include <string>
#include <vector>

class IMessageSink;

// Shows a failed statement or result in the message bar ("message_errorSQLQuery",
// "message_errorSQLGetResult"); nothing for a read that succeeded.
void ShowReadFailure(IMessageSink& messages, ISqlSession::ReadResult result);

// Reads the rows of a choice list on the open slot, a failure shown as above; the list keeps what it
// has. True when every row was read.
bool ReadChoiceRows(ISqlSession& session, IMessageSink& messages, const std::string& statement,
                    const ISqlSession::RowHandler& onRow);

// Appends an entry for each row of a choice list, all or none: a failed read is shown and adds
// nothing. True when every row was read.
bool AppendChoiceRows(ISqlSession& session, IMessageSink& messages, const std::string& statement,
                      std::vector<std::string>& choices,
                      const std::function<std::string(const ResultRow&)>& entryOf);

// The not-defined entry ("[0000000000] not defined"), then "[id] name" of fields 0 and 1 of each row
// (none of them when the read fails).
std::vector<std::string> ReadIdNameChoices(ISqlSession& session, IMessageSink& messages,
                                           const std::string& statement, const std::string& notDefined);

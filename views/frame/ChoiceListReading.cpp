#include "views/frame/ChoiceListReading.h"

#include "common/CLanguageTable.h"
#include "views/frame/IMessageSink.h"

void ReadChoiceRows(ISqlSession& session, IMessageSink& messages, const std::string& statement,
                    const ISqlSession::RowHandler& onRow) {
    const ISqlSession::ReadResult result = session.Read(statement, onRow);
    if (result == ISqlSession::ReadResult::kQueryFailed)
        messages.ShowError(g_languageTable.GetText("message_errorSQLQuery"));
    else if (result == ISqlSession::ReadResult::kResultFailed)
        messages.ShowError(g_languageTable.GetText("message_errorSQLGetResult"));
}

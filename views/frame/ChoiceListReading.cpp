#include "views/frame/ChoiceListReading.h"

#include "common/CLanguageTable.h"
#include "views/frame/IMessageSink.h"

void ShowReadFailure(IMessageSink& messages, ISqlSession::ReadResult result) {
    if (result == ISqlSession::ReadResult::kQueryFailed)
        messages.ShowError(g_languageTable.GetText("message_errorSQLQuery"));
    else if (result == ISqlSession::ReadResult::kResultFailed)
        messages.ShowError(g_languageTable.GetText("message_errorSQLGetResult"));
}

bool ReadChoiceRows(ISqlSession& session, IMessageSink& messages, const std::string& statement,
                    const ISqlSession::RowHandler& onRow) {
    const ISqlSession::ReadResult result = session.Read(statement, onRow);
    ShowReadFailure(messages, result);
    return result == ISqlSession::ReadResult::kRead;
}

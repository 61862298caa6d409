/*
 * Reads choice lists on the open slot and reports failed reads in the message bar.
 * AppendChoiceRows and ReadIdNameChoices both read through ReadChoiceRows, which reports through
 * ShowReadFailure.
 */
#include "views/frame/ChoiceListReading.h"

#include "common/CLanguageTable.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IMessageSink.h"

void ShowReadFailure(IMessageSink& messages, ISqlSession::ReadResult result) {
    if (result == ISqlSession::ReadResult::kQueryFailed)
        messages.ShowError(g_languageTable.GetText("message_errorSQLQuery"));
    else if (result == ISqlSession::ReadResult::kResultFailed)
        messages.ShowError(g_languageTable.GetText("message_errorSQLGetResult"));
}

bool ReadChoiceRows(ISqlSession& session, IMessageSink& messages, const std::string& statement,
                    const ISqlSession::RowHandler& onRow) {
    // Rows read before a failure have already reached onRow, and only the caller can drop them.
    const ISqlSession::ReadResult result = session.Read(statement, onRow);
    ShowReadFailure(messages, result);
    return result == ISqlSession::ReadResult::kRead;
}

bool AppendChoiceRows(ISqlSession& session, IMessageSink& messages, const std::string& statement,
                      std::vector<std::string>& choices,
                      const std::function<std::string(const ResultRow&)>& entryOf) {
    // Entries are collected separately and appended only after a complete read, so a failure
    // leaves choices as it was.
    std::vector<std::string> read;
    if (!ReadChoiceRows(session, messages, statement,
                        [&read, &entryOf](const ResultRow& row) { read.push_back(entryOf(row)); }))
        return false;
    choices.insert(choices.end(), read.begin(), read.end());
    return true;
}

std::vector<std::string> ReadIdNameChoices(ISqlSession& session, IMessageSink& messages,
                                           const std::string& statement, const std::string& notDefined) {
    std::vector<std::string> choices{IdReferenceText(0, notDefined)};
    // The append result is ignored, so after a failed read the list still holds the not-defined
    // entry, id 0, at the front.
    AppendChoiceRows(session, messages, statement, choices,
                     [](const ResultRow& row) { return IdReferenceText(row.Unsigned(0), row.Text(1)); });
    return choices;
}

/*
 * Maps session open and read results to fixed message-box texts, with an empty text meaning
 * success. The two wrappers let an editor open its slot, or check a read, and show the failure box
 * in one call.
 */
#include "editors/frame/EditorMessages.h"

#include "views/frame/IPrompter.h"

std::string OpenFailureText(ISqlSession::OpenResult result) {
    switch (result) {
    case ISqlSession::OpenResult::kOpen:
        return {};
    case ISqlSession::OpenResult::kNoConnection:
        return kNoConnectionText;
    case ISqlSession::OpenResult::kNoSlot:
        return kNoSlotText;
    }
    // A value outside the listed enumerators falls back to the connection failure text, so a
    // failure never maps to an empty text; ReadFailureText does the same with the statement
    // failure text.
    return kNoConnectionText;
}

std::string ReadFailureText(ISqlSession::ReadResult result) {
    switch (result) {
    case ISqlSession::ReadResult::kRead:
        return {};
    case ISqlSession::ReadResult::kQueryFailed:
        return kStatementFailedText;
    case ISqlSession::ReadResult::kResultFailed:
        return kResultFailedText;
    }
    return kStatementFailedText;
}

bool OpenEditorSession(ISqlSession& session, IPrompter& prompter) {
    const std::string failure = OpenFailureText(session.Open());
    if (failure.empty())
        return true;
    prompter.Inform(failure, false);
    return false;
}

bool CheckRead(ISqlSession::ReadResult result, IPrompter& prompter) {
    const std::string failure = ReadFailureText(result);
    if (failure.empty())
        return true;
    prompter.Inform(failure, false);
    return false;
}

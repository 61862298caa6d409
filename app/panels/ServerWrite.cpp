/*
 * Maps a failed ServerWrite to its language key and shows that key's text as an error in the
 * global message bar.
 */
#include "app/panels/ServerWrite.h"

#include "app/mainwindow/MainWindowControls.h"
#include "common/CLanguageTable.h"
#include "ui/controls/CMessageBar.h"

namespace {

constexpr int kErrorMs = 3000;

} // namespace

const char* ServerWriteErrorKey(ServerWrite outcome) {
    switch (outcome) {
    case ServerWrite::Done:
        return nullptr;
    case ServerWrite::ConnectFailed:
        return "message_errorConnect";
    case ServerWrite::SlotFailed:
        return "message_errorSQLConnect";
    case ServerWrite::StatementFailed:
        return "message_errorSQLQuery";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; like Done, it gives
    // no key.
    return nullptr;
}

void ShowServerWriteError(ServerWrite outcome) {
    const char* key = ServerWriteErrorKey(outcome);
    // With no message bar, the error is dropped without a trace.
    if (key != nullptr && g_messageBar != nullptr)
        g_messageBar->Show(g_languageTable.GetText(key), true, kErrorMs);
}

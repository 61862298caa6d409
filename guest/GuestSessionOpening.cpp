/*
 * Opens a guest panel's SQL session, turning the outcome into the panels' message text and, on
 * request, showing it in an error box.
 */
#include "guest/GuestSessionOpening.h"

#include "platform/qt/IMessageBox.h"
#include "views/frame/ISqlSession.h"

const char* OpenGuestSession(ISqlSession& session) {
    switch (session.Open()) {
    case ISqlSession::OpenResult::kOpen:
        return nullptr;
    case ISqlSession::OpenResult::kNoConnection:
        return kNoServerMessage;
    case ISqlSession::OpenResult::kNoSlot:
        return kNoSlotMessage;
    }
    // A result outside the three known ones is treated like a missing connection.
    return kNoServerMessage;
}

bool OpenGuestSessionOrTell(QWidget* parent, ISqlSession& session) {
    const char* problem = OpenGuestSession(session);
    if (problem != nullptr)
        plat::ShowMessage(parent, problem, "KorvantaClient", plat::MessageButtons::Ok,
                          plat::MessageIcon::Error);
    // True only when there was nothing to tell.
    return problem == nullptr;
}

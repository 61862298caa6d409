#include "guest/GuestSessionOpening.h"

#include "guest/payments/GuestPayments.h"
#include "platform/qt/IMessageBox.h"
#include "views/frame/ISqlSession.h"

bool OpenGuestSessionOrTell(QWidget* parent, ISqlSession& session) {
    const char* problem = nullptr;
    switch (session.Open()) {
    case ISqlSession::OpenResult::kOpen:
        return true;
    case ISqlSession::OpenResult::kNoConnection:
        problem = kNoServerMessage;
        break;
    case ISqlSession::OpenResult::kNoSlot:
        problem = kNoSlotMessage;
        break;
    }
    if (problem != nullptr)
        plat::ShowMessage(parent, problem, "KorvantaClient", plat::MessageButtons::Ok,
                          plat::MessageIcon::Error);
    return false;
}

/*
 * Implements ICardDesk with modal message boxes parented to m_parent. Tell shows plain text under
 * the program caption, Inform shows an information box under the given caption, and Ask shows a
 * Yes/No question that is true only for Yes.
 */
#include "guest/cards/CCardDesk.h"

#include "platform/qt/IMessageBox.h"

namespace {

constexpr const char* kCaption = "KorvantaClient";

} // namespace

void CCardDesk::Tell(const std::string& text) {
    plat::ShowMessage(m_parent, text, kCaption, plat::MessageButtons::Ok, plat::MessageIcon::None);
}

void CCardDesk::Inform(const std::string& text, const std::string& caption) {
    plat::ShowMessage(m_parent, text, caption, plat::MessageButtons::Ok, plat::MessageIcon::Information);
}

bool CCardDesk::Ask(const std::string& question) {
    return plat::ShowMessage(m_parent, question, kCaption, plat::MessageButtons::YesNo,
                             plat::MessageIcon::Question, 0) == plat::MessageAnswer::Yes;
}

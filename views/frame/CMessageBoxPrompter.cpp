/*
 * Shows the program's questions and notices as message boxes owned by a window, and turns the
 * box's answer into an IPrompter answer.
 */
#include "views/frame/CMessageBoxPrompter.h"

#include "platform/qt/IMessageBox.h"

namespace {

constexpr const char* kCaption = "KorvantaClient";

// Every answer other than Yes or No, such as a box that was closed, becomes cancel, so callers
// treat it as backing out.
IPrompter::Answer ToAnswer(plat::MessageAnswer answer) {
    switch (answer) {
    case plat::MessageAnswer::Yes:
        return IPrompter::Answer::kYes;
    case plat::MessageAnswer::No:
        return IPrompter::Answer::kNo;
    default:
        return IPrompter::Answer::kCancel;
    }
}

} // namespace

IPrompter::Answer CMessageBoxPrompter::AskYesNoCancel(const std::string& text) {
    return ToAnswer(plat::ShowMessage(m_owner, text, kCaption, plat::MessageButtons::YesNoCancel,
                                      plat::MessageIcon::Question, 2));
}

IPrompter::Answer CMessageBoxPrompter::AskYesNo(const std::string& text) {
    return ToAnswer(
        plat::ShowMessage(m_owner, text, kCaption, plat::MessageButtons::YesNo, plat::MessageIcon::None, 1));
}

// The information flag only picks the icon. The box always has a single OK button, and no answer
// is returned.
void CMessageBoxPrompter::Inform(const std::string& text, bool information) {
    plat::ShowMessage(m_owner, text, kCaption, plat::MessageButtons::Ok,
                      information ? plat::MessageIcon::Information : plat::MessageIcon::None);
}

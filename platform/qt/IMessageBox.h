#pragma once

#include <string>
#include <vector>

class QWidget;

namespace plat {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    std::string text;    // UTF-8, shown as plain text (never as markup)
    std::string caption; // UTF-8
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    int defaultButton = 0; // position among the buttons, from the left: 1 makes "No" the default of Yes/No
    // Texts of the buttons, left to right, where the words must not depend on the desktop's language
    // (a prompt that names the button to press); empty keeps the platform's words.
    std::vector<std::string> buttonTexts = {};
};

// The answers of a button set, left to right.
std::vector<MessageAnswer> ButtonAnswers(MessageButtons buttons);
// What pressing Enter answers: the default button, or the first when the position is out of range.
MessageAnswer DefaultAnswer(const MessageRequest& request);

// A modal message box. Code that asks the operator goes through the current one, so that tests can
// answer without a dialog blocking in its event loop.
class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual MessageAnswer Show(QWidget* parent, const MessageRequest& request) = 0;
};

// The box in use: the Qt one unless another was installed.
IMessageBox& CurrentMessageBox();
// Installs a box for the process (nullptr restores the Qt one) and returns the one installed before. Not
// owned.
IMessageBox* SetMessageBox(IMessageBox* messageBox);

// Shorthand for CurrentMessageBox().Show.
MessageAnswer ShowMessage(QWidget* parent, const std::string& text, const std::string& caption,
                          MessageButtons buttons = MessageButtons::Ok, MessageIcon icon = MessageIcon::None,
                          int defaultButton = 0);

} // namespace plat
